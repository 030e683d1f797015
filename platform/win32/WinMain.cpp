#include <windows.h>

#include "app/MainForm.h"
#include "platform/win32/RestartAfterUpdate_win.h"
#include "platform/win32/Win32Platform.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  kanpyon::win32::Win32Platform platform;
  // A refused registration costs only the restart after an update.
  kanpyon::win32::RegisterRestartAfterUpdate();
  return kanpyon::RunProgram(platform);
}
