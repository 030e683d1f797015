// System-wide hotkeys. MOD_NOREPEAT keeps a held combination from sending WM_HOTKEY again with
// every key repeat, but Windows Vista does not support it
// (https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-registerhotkey).
#pragma once

#include <windows.h>

namespace kanpyon::win32 {

// RegisterHotKey's shape, so that a test can stand in for the system.
using HotKeyRegistrar = BOOL(WINAPI*)(HWND window, int id, UINT modifiers, UINT key);

// Registers the combination without repeats, or, where the system refuses that flag, with them:
// a menu that is already open takes no second press. A combination another program holds is
// not tried again.
bool RegisterWithoutRepeats(HotKeyRegistrar registrar, HWND window, int id, UINT modifiers, UINT key);

}  // namespace kanpyon::win32
