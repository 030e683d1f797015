// A program for the end-to-end tests to launch from Kanpyon's menu. It leaves "<its own
// path>.ran" holding its command line (UTF-16), so a test sees that the shell started it; the path
// in its long form, so a program started by its short name is found under the name it was given.
#include <windows.h>

#include <string>

#include "platform/win32/Handle.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Its path may be longer than MAX_PATH.
  std::wstring path(64, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    if (length == 0) return 1;
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const DWORD needed = GetLongPathNameW(path.c_str(), nullptr, 0);
  std::wstring longPath(needed, L'\0');
  const DWORD length = needed == 0 ? 0 : GetLongPathNameW(path.c_str(), longPath.data(), needed);
  if (length != 0 && length < needed) path = longPath.substr(0, length);
  path += L".ran";
  const kanpyon::win32::FileHandle file(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return 1;
  const std::wstring line = GetCommandLineW();
  DWORD written = 0;
  return WriteFile(file.Get(), line.data(), DWORD(line.size() * sizeof(wchar_t)), &written, nullptr) ? 0 : 1;
}
