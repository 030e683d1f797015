#include "platform/win32/MenuImages_win.h"

#include <windows.h>

namespace kanpyon::win32 {

bool SystemBlendsItemBitmaps() {
  static const bool blends = [] {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return !ntdll || !GetProcAddress(ntdll, "wine_get_version");
  }();
  return blends;
}

bool UseItemBitmaps(bool systemBlends, bool levelHasBreaks) { return systemBlends && !levelHasBreaks; }

}  // namespace kanpyon::win32
