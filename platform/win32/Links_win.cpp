#include <windows.h>

#include "platform/win32/Handle.h"
#include "platform/win32/LongPaths_win.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {

std::string Win32Platform::FinalPath(const std::string& folder) {
  // Opening a folder needs backup semantics; no access right is asked for, so no lock is taken.
  FileHandle handle(CreateFileW(Wide(folder).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!handle) return {};
  // GetFinalPathNameByHandleW answers in the \\?\ form; the program's paths are plain.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleW(handle.Get(), path.data(), static_cast<DWORD>(path.size()),
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(length);
  }
  return Narrow(PlainForm(path));
}

}  // namespace kanpyon::win32
