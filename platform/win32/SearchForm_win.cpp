// Type-to-find's comparison form, from the system's own tables.
#include <windows.h>

#include <string>

#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {

namespace {

std::wstring Mapped(const std::wstring& text, DWORD flags) {
  if (text.empty()) return text;
  const int length = LCMapStringEx(LOCALE_NAME_INVARIANT, flags, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                   nullptr, nullptr, 0);
  if (length <= 0) return text;
  std::wstring mapped(static_cast<std::size_t>(length), L'\0');
  LCMapStringEx(LOCALE_NAME_INVARIANT, flags, text.c_str(), static_cast<int>(text.size()), mapped.data(), length, nullptr,
                nullptr, 0);
  return mapped;
}

}  // namespace

// The NORM_IGNOREWIDTH and NORM_IGNOREKANATYPE flags only shape sort keys, so the text is mapped
// instead: full width first (half-width katakana with a sound mark become one character), then
// hiragana and lower case; the Latin range is made narrow again here, since LCMAP_HALFWIDTH
// would also narrow the kana's long mark.
// https://learn.microsoft.com/windows/win32/api/winnls/nf-winnls-lcmapstringex
std::string Win32Platform::SearchForm(const std::string& text) {
  std::wstring form = Mapped(Mapped(Wide(text), LCMAP_FULLWIDTH), LCMAP_HIRAGANA | LCMAP_LOWERCASE);
  for (wchar_t& c : form) {
    if (c >= 0xFF01 && c <= 0xFF5E) c = static_cast<wchar_t>(c - 0xFF01 + L'!');
    if (c == 0x3000) c = L' ';
  }
  return Narrow(form);
}

}  // namespace kanpyon::win32
