#include "platform/win32/RestartAfterUpdate_win.h"

namespace kanpyon::win32 {

// The Restart Manager asks with WM_QUERYENDSESSION (lParam ENDSESSION_CLOSEAPP), answered as any
// session end: the settings are written. It restarts only a program that has run for at least
// 60 seconds. kernel32 has the function since Windows Vista, the oldest Windows the program
// supports, so it is called directly.
// https://learn.microsoft.com/windows/win32/api/winbase/nf-winbase-registerapplicationrestart
// https://learn.microsoft.com/windows/win32/rstmgr/guidelines-for-applications
HRESULT RegisterRestartAfterUpdate() { return RegisterApplicationRestart(nullptr, RestartAfterUpdateOnly); }

}  // namespace kanpyon::win32
