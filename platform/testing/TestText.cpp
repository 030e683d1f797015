// The test platform's text: the same lossless escapes as the real program, over the C library's
// table of code page 932 (iconv's WINDOWS-31J, Microsoft's variant of Shift-JIS).
#include <iconv.h>

#include <bit>
#include <cerrno>
#include <mutex>
#include <stdexcept>

#include "platform/LosslessText.h"
#include "platform/testing/TestPlatform.h"

namespace kanpyon::testing {

namespace {

static_assert(std::endian::native == std::endian::little, "char16_t text is handed to iconv as UTF-16LE");

class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
    if (handle_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("iconv_open ") + from + " to " + to);
  }
  ~Converter() { iconv_close(handle_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // The converted bytes, or nothing when a character has no form in the target. Input that is
  // not valid in the source is passed over a byte at a time, as a lenient decoder does.
  std::optional<std::string> Run(std::string_view input, bool skipInvalid) const {
    const std::lock_guard lock(mutex_);
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    std::string output(input.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    while (inLeft > 0) {
      if (iconv(handle_, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)) break;
      if (!skipInvalid || (errno != EILSEQ && errno != EINVAL)) return std::nullopt;
      ++in;
      --inLeft;
    }
    output.resize(output.size() - outLeft);
    return output;
  }

 private:
  iconv_t handle_;
  mutable std::mutex mutex_;
};

class IconvCp932 final : public platform::Cp932Table {
 public:
  // iconv best-fits some characters (¥ to a backslash, say), so the bytes must read back.
  std::optional<std::string> Encode(std::u16string_view text) const override {
    auto bytes = to932_.Run({reinterpret_cast<const char*>(text.data()), text.size() * 2}, false);
    if (bytes && Decode(*bytes) != text) return std::nullopt;
    return bytes;
  }
  std::u16string Decode(std::string_view bytes) const override {
    const std::string utf16 = from932_.Run(bytes, true).value_or(std::string());
    return {reinterpret_cast<const char16_t*>(utf16.data()), utf16.size() / 2};
  }

 private:
  Converter to932_{"WINDOWS-31J", "UTF-16LE"};
  Converter from932_{"UTF-16LE", "WINDOWS-31J"};
};

const platform::Cp932Table& Table() {
  static const IconvCp932 table;
  return table;
}

}  // namespace

std::string TestPlatform::NarrowText(std::u16string_view utf16) { return platform::LosslessNarrow(Table(), utf16); }

std::u16string TestPlatform::WideText(std::string_view narrow) { return platform::LosslessWide(Table(), narrow); }

}  // namespace kanpyon::testing
