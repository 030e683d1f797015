// Whether the program runs under Wine, for the few places where Wine's menus differ from
// Windows' in a way the program must step around. Wine's ntdll exports wine_get_version.
#pragma once

#include <windows.h>

namespace kanpyon::win32 {

inline bool UnderWine() {
  static const bool wine = [] {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
  }();
  return wine;
}

}  // namespace kanpyon::win32
