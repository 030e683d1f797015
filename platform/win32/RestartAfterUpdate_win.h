// Coming back after an update: an installer or Windows Update that needs the program's files
// closes it through the Restart Manager and starts it again once the update is in.
#pragma once

#include <windows.h>

namespace kanpyon::win32 {

// Restarted only after an update: never after a crash or a hang (the program would restart
// into what brought it down) nor after a reboot (starting with Windows is the user's choice).
inline constexpr DWORD RestartAfterUpdateOnly = RESTART_NO_CRASH | RESTART_NO_HANG | RESTART_NO_REBOOT;

// Registers the running program for that restart, with no arguments; the result of
// RegisterApplicationRestart.
HRESULT RegisterRestartAfterUpdate();

}  // namespace kanpyon::win32
