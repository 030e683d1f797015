// A window's text, as the tests of real windows read captions and messages.
#pragma once

#include <windows.h>

#include <string>

namespace kanpyon::win32 {

inline std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)), L'\0');
  GetWindowTextW(window, text.data(), static_cast<int>(text.size()) + 1);
  return text;
}

}  // namespace kanpyon::win32
