// The test platform's text: the same lossless escapes as the real program, over the C library's
// table of code page 932 (iconv's WINDOWS-31J, Microsoft's variant of Shift-JIS).
#include <iconv.h>

#include <bit>
#include <cerrno>
#include <mutex>
#include <stdexcept>

#include "platform/LosslessText.h"
#include "platform/testing/TestFolding.h"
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

namespace kanpyon::testing {

namespace {

// Half-width katakana U+FF61 to U+FF9F and the full-width forms they stand for.
constexpr char16_t FullWidthKatakana[] = {
    u'\u3002', u'\u300C', u'\u300D', u'\u3001', u'\u30FB', u'\u30F2', u'\u30A1', u'\u30A3', u'\u30A5', u'\u30A7',
    u'\u30A9', u'\u30E3', u'\u30E5', u'\u30E7', u'\u30C3', u'\u30FC', u'\u30A2', u'\u30A4', u'\u30A6', u'\u30A8',
    u'\u30AA', u'\u30AB', u'\u30AD', u'\u30AF', u'\u30B1', u'\u30B3', u'\u30B5', u'\u30B7', u'\u30B9', u'\u30BB',
    u'\u30BD', u'\u30BF', u'\u30C1', u'\u30C4', u'\u30C6', u'\u30C8', u'\u30CA', u'\u30CB', u'\u30CC', u'\u30CD',
    u'\u30CE', u'\u30CF', u'\u30D2', u'\u30D5', u'\u30D8', u'\u30DB', u'\u30DE', u'\u30DF', u'\u30E0', u'\u30E1',
    u'\u30E2', u'\u30E4', u'\u30E6', u'\u30E8', u'\u30E9', u'\u30EA', u'\u30EB', u'\u30EC', u'\u30ED', u'\u30EF',
    u'\u30F3', u'\u309B', u'\u309C',
};

// The katakana a voiced (dakuten) or semi-voiced (handakuten) mark turns the kana into; 0 for none.
char16_t Marked(char16_t kana, bool semiVoiced) {
  const bool voicable = (kana >= u'\u30AB' && kana <= u'\u30C8' && kana != u'\u30C3') ||
                        (kana >= u'\u30CF' && kana <= u'\u30DB' && (kana - u'\u30CF') % 3 == 0);
  if (kana == u'\u30A6' && !semiVoiced) return u'\u30F4';  // ヴ
  if (!voicable) return 0;
  if (semiVoiced) return kana >= u'\u30CF' ? static_cast<char16_t>(kana + 2) : 0;
  return static_cast<char16_t>(kana + 1);
}

}  // namespace

std::u16string FoldedText(std::u16string_view wide) {
  std::u16string folded;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char16_t c = wide[i];
    if (c >= u'\uFF61' && c <= u'\uFF9F') {
      c = FullWidthKatakana[c - u'\uFF61'];
      if (i + 1 < wide.size() && (wide[i + 1] == u'\uFF9E' || wide[i + 1] == u'\uFF9F')) {
        if (const char16_t marked = Marked(c, wide[i + 1] == u'\uFF9F')) {
          c = marked;
          ++i;
        }
      }
    }
    if (c >= u'\uFF01' && c <= u'\uFF5E') c = static_cast<char16_t>(c - u'\uFF01' + u'!');
    if (c == u'\u3000') c = u' ';
    if (c >= u'\u30A1' && c <= u'\u30F6') c = static_cast<char16_t>(c - 0x60);
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 0x20);
    folded += c;
  }
  return folded;
}

// What LCMapStringEx does in the real program (full width, then hiragana and lower case, then
// the Latin range narrow), for the characters code page 932 holds.
std::string TestPlatform::SearchForm(const std::string& text) { return NarrowText(FoldedText(WideText(text))); }

}  // namespace kanpyon::testing
