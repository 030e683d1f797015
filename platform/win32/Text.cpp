#include "platform/win32/Text.h"

#include <windows.h>

#include "platform/LosslessText.h"
#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {

namespace {

constexpr UINT CodePage932 = 932;

static_assert(sizeof(wchar_t) == sizeof(char16_t));

const wchar_t* AsWide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

// The system's own table for code page 932.
class SystemCp932 final : public platform::Cp932Table {
 public:
  std::optional<std::string> Encode(std::u16string_view text) const override {
    if (text.empty()) return std::string();
    // A UTF-16 unit takes at most two bytes in code page 932, so one call with room enough does.
    std::string bytes(text.size() * 2, '\0');
    BOOL usedDefault = FALSE;
    // No best fit: with WC_NO_BEST_FIT_CHARS a character whose bytes would not read back as it
    // becomes the default character, which usedDefault reports, instead of a look-alike (ï as i,
    // ¥ as a backslash). "WideCharToMultiByte function", Microsoft Learn:
    // https://learn.microsoft.com/windows/win32/api/stringapiset/nf-stringapiset-widechartomultibyte
    const int length = WideCharToMultiByte(CodePage932, WC_NO_BEST_FIT_CHARS, AsWide(text.data()), static_cast<int>(text.size()),
                                           bytes.data(), static_cast<int>(bytes.size()), nullptr, &usedDefault);
    if (length <= 0 || usedDefault) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(length));
    return bytes;
  }

  std::u16string Decode(std::string_view bytes) const override {
    if (bytes.empty()) return {};
    // A byte gives at most one UTF-16 unit.
    std::u16string text(bytes.size(), u'\0');
    const int length = MultiByteToWideChar(CodePage932, 0, bytes.data(), static_cast<int>(bytes.size()),
                                           reinterpret_cast<wchar_t*>(text.data()), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return text;
  }
};

const platform::Cp932Table& Table() {
  static const SystemCp932 table;
  return table;
}

}  // namespace

std::wstring Wide(std::string_view narrow) {
  const std::u16string wide = platform::LosslessWide(Table(), narrow);
  return std::wstring(AsWide(wide.data()), wide.size());
}

std::string Narrow(std::wstring_view utf16) {
  return platform::LosslessNarrow(Table(), std::u16string_view(reinterpret_cast<const char16_t*>(utf16.data()), utf16.size()));
}

std::string Win32Platform::NarrowText(std::u16string_view utf16) { return platform::LosslessNarrow(Table(), utf16); }

std::u16string Win32Platform::WideText(std::string_view narrow) { return platform::LosslessWide(Table(), narrow); }

}  // namespace kanpyon::win32
