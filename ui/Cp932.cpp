#include "ui/Cp932.h"

namespace kanpyon::cp932 {

bool IsTrailByteAt(std::string_view text, std::size_t index) {
  bool trail = false;
  for (std::size_t i = 0; i < index && i < text.size(); ++i) {
    trail = !trail && IsLeadByte(static_cast<unsigned char>(text[i]));
  }
  return trail && index < text.size();
}

std::size_t LastBackslash(std::string_view path) {
  std::size_t last = std::string_view::npos;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const auto byte = static_cast<unsigned char>(path[i]);
    if (IsLeadByte(byte)) {
      ++i;
    } else if (byte == '\\') {
      last = i;
    }
  }
  return last;
}

bool EndsWithBackslash(std::string_view path) {
  return !path.empty() && LastBackslash(path) == path.size() - 1;
}

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(UpperAsciiByte(static_cast<unsigned char>(c)));
  return upper;
}

std::string UpperAsciiChars(std::string_view text) {
  std::string upper(text);
  for (std::size_t i = 0; i < upper.size(); i += CharLengthAt(upper, i)) {
    upper[i] = static_cast<char>(UpperAsciiByte(static_cast<unsigned char>(upper[i])));
  }
  return upper;
}

}  // namespace kanpyon::cp932
