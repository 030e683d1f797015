// Any bytes through the code page 932 helpers: each answer must agree with a plain walk over the
// text's characters.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/LosslessText.h"
#include "tests/fuzz/FuzzInput.h"
#include "ui/Cp932.h"

namespace {

using namespace kanpyon;
using fuzz::Require;

bool IsAsciiLower(char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  // Where each character starts when any byte after a lead byte is its second byte, as
  // IsTrailByteAt and LastBackslash count.
  std::vector<bool> second(text.size(), false);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (cp932::IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) second[++i] = true;
  }
  std::size_t last = std::string::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    Require(cp932::IsTrailByteAt(text, i) == second[i]);
    if (text[i] == '\\' && !second[i]) last = i;
  }
  Require(!cp932::IsTrailByteAt(text, text.size()));
  Require(cp932::LastBackslash(text) == last);
  Require(cp932::EndsWithBackslash(text) == (!text.empty() && last == text.size() - 1));

  const std::string upper = cp932::UpperAscii(text);
  Require(upper.size() == text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    Require(upper[i] == (IsAsciiLower(text[i]) ? static_cast<char>(text[i] - 0x20) : text[i]));
  }

  // The character walk the settings reader uses: lengths 1 or 2 that cover the text, a second
  // byte only after a lead byte, and a lead byte alone only before a byte that cannot follow it.
  const std::string upperChars = cp932::UpperAsciiChars(text);
  Require(upperChars.size() == text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = cp932::CharLengthAt(text, i);
    const auto byte = static_cast<unsigned char>(text[i]);
    Require(length == 1 || length == 2);
    Require(i + length <= text.size());
    if (length == 2) {
      Require(cp932::IsLeadByte(byte) && cp932::IsTrailByte(static_cast<unsigned char>(text[i + 1])));
      Require(upperChars.compare(i, 2, text, i, 2) == 0);
    } else {
      Require(!cp932::IsLeadByte(byte) || i + 1 == text.size() ||
              !cp932::IsTrailByte(static_cast<unsigned char>(text[i + 1])));
      Require(upperChars[i] == (IsAsciiLower(text[i]) ? static_cast<char>(text[i] - 0x20) : text[i]));
    }
    const std::size_t narrow = platform::NarrowCharLengthAt(text, i);
    Require(narrow == length || (narrow == 4 && i + 4 <= text.size()));
    i += length;
  }
  return 0;
}
