// One running copy per settings file: the claim is a mutex named in the user's session
// ("Local\"), and the main window of the copy that holds it carries the name as a window
// property, by which a second start finds it and asks for its menu.
#pragma once

#include <windows.h>

namespace kanpyon::win32 {

// The registered message a second start posts to the running copy's main window.
UINT MenuAskedMessage();

// Puts the claimed name (if any) on the main window, and takes it off before it goes.
void MarkMainWindow(HWND window);
void UnmarkMainWindow(HWND window);

}  // namespace kanpyon::win32
