// Messages from processes of lower integrity: run as administrator, the program would never hear
// the unelevated shell's "TaskbarCreated", since User Interface Privilege Isolation drops it.
// https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-changewindowmessagefilterex
#pragma once

#include <windows.h>

namespace kanpyon::win32 {

// ChangeWindowMessageFilterEx's shape.
using MessageFilter = BOOL(WINAPI*)(HWND window, UINT message, DWORD action, PCHANGEFILTERSTRUCT status);

// ChangeWindowMessageFilterEx where the module has it (Windows 7 on); otherwise a stand-in that
// allows the message for the whole process with ChangeWindowMessageFilter, all Windows Vista has.
// https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-changewindowmessagefilter
MessageFilter ResolveMessageFilter(HMODULE user32);

// The filter in use, resolved from user32 on first use; a test may put a recorder in its place.
MessageFilter& WindowMessageFilter();

// Lets the message reach the window from any process of the session.
void AllowFromLowerIntegrity(HWND window, UINT message);

}  // namespace kanpyon::win32
