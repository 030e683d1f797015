// Another program holding the clipboard open, for the busy-clipboard scenario:
//   holder SECONDS READY-FILE
// opens the clipboard, creates READY-FILE once it holds it, and closes it after SECONDS.
#include <windows.h>

#include <cwchar>

#include "platform/win32/Handle.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  const DWORD seconds = static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10));
  const kanpyon::win32::WindowHandle window(
      CreateWindowExW(0, L"STATIC", L"holder", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
  if (!window || !OpenClipboard(window.Get())) return 1;
  const kanpyon::win32::FileHandle ready(
      CreateFileW(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  Sleep(seconds * 1000);
  CloseClipboard();
  return ready ? 0 : 1;
}
