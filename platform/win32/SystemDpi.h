// The system's dots per inch, which a system-aware program draws everything at.
#pragma once

#include <windows.h>

#include "platform/win32/Handle.h"

namespace kanpyon::win32 {

inline int SystemDpi() {
  const ScreenDc screen;
  return GetDeviceCaps(screen.Get(), LOGPIXELSY);
}

}  // namespace kanpyon::win32
