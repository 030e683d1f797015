// Another program holding something for a while, for the scenarios that need one:
//   holder SECONDS READY-FILE          opens the clipboard
//   holder SECONDS READY-FILE FILE     opens FILE without sharing it (share mode 0), as scanners,
//                                      indexers and sync clients do for a moment
// creates READY-FILE once it holds it, and lets go after SECONDS (a file, also once READY-FILE is
// deleted).
#include <windows.h>

#include <cwchar>

#include "platform/win32/Handle.h"

namespace {

using kanpyon::win32::FileHandle;

FileHandle MakeReadyFile(const wchar_t* path) {
  return FileHandle(CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool CloseHandleOf(FileHandle file) { return static_cast<bool>(file); }

int HoldClipboard(DWORD seconds, const wchar_t* ready) {
  const kanpyon::win32::WindowHandle window(
      CreateWindowExW(0, L"STATIC", L"holder", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
  if (!window || !OpenClipboard(window.Get())) return 1;
  const FileHandle readyFile = MakeReadyFile(ready);
  Sleep(seconds * 1000);
  CloseClipboard();
  return readyFile ? 0 : 1;
}

int HoldFile(DWORD seconds, const wchar_t* ready, const wchar_t* path) {
  const FileHandle held(
      CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!held) return 1;
  if (!CloseHandleOf(MakeReadyFile(ready))) return 1;
  for (DWORD waited = 0; waited < seconds * 1000 && GetFileAttributesW(ready) != INVALID_FILE_ATTRIBUTES; waited += 50) {
    Sleep(50);
  }
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3 && argc != 4) return 2;
  const DWORD seconds = static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10));
  return argc == 3 ? HoldClipboard(seconds, argv[2]) : HoldFile(seconds, argv[2], argv[3]);
}
