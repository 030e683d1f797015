#include <windows.h>

#include "app/Unit1.h"
#include "platform/win32/Win32Platform.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  kanpyon::win32::Win32Platform platform;
  return kanpyon::RunProgram(platform);
}
