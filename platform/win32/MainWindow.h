// The hidden main window, for the areas that need an owner or a foreground target (tray menus,
// shell open, dialogs, message boxes).
#pragma once

#include <windows.h>

namespace kanpyon::win32 {

// The window class of the main window; outside tools (the end-to-end probe) find the running
// program by it.
inline constexpr wchar_t MainWindowClass[] = L"KanpyonMainWindow";

// The main window, or null before CreateMainWindow and after the platform is gone.
HWND MainWindowHandle();

}  // namespace kanpyon::win32
