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
    const int size = static_cast<int>(text.size());
    BOOL usedDefault = FALSE;
    // No best fit: a character without an exact form must not become a look-alike (ï as i).
    const int length =
        WideCharToMultiByte(CodePage932, WC_NO_BEST_FIT_CHARS, AsWide(text.data()), size, nullptr, 0, nullptr, &usedDefault);
    if (length <= 0 || usedDefault) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CodePage932, WC_NO_BEST_FIT_CHARS, AsWide(text.data()), size, bytes.data(), length, nullptr,
                        &usedDefault);
    if (usedDefault) return std::nullopt;
    return bytes;
  }

  std::u16string Decode(std::string_view bytes) const override {
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(CodePage932, 0, bytes.data(), size, nullptr, 0);
    if (length <= 0) return {};
    std::u16string text(static_cast<std::size_t>(length), u'\0');
    MultiByteToWideChar(CodePage932, 0, bytes.data(), size, reinterpret_cast<wchar_t*>(text.data()), length);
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
