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

// Lets the message reach the window from any process of the session, through the filter.
void AllowFromLowerIntegrity(MessageFilter filter, HWND window, UINT message);

}  // namespace kanpyon::win32
