// The program's hidden windows (the main window, the notification window, the menus' owner):
// top-level tool windows that are never shown, so they have no taskbar button.
#pragma once

#include <windows.h>

namespace kanpyon::win32 {

// Registers the class (once per process; a second call does nothing) and creates a hidden
// window of it. `createParam` reaches the procedure at WM_NCCREATE. Null on failure.
HWND CreateHiddenWindow(const wchar_t* className, WNDPROC procedure, HWND owner, void* createParam,
                        const wchar_t* title = L"");

}  // namespace kanpyon::win32
