#include "platform/win32/IdListPath_win.h"

namespace kanpyon::win32 {

std::optional<std::wstring> PathOfIdList(LPCITEMIDLIST list) {
  // SHGetPathFromIDListW writes into a buffer of MAX_PATH characters and fails on a longer path;
  // the Ex form takes the buffer's size, and the longest path Windows has is 32,767 characters
  // (learn.microsoft.com/windows/win32/fileio/maximum-file-path-limitation). It says only that
  // it failed, so the buffer is the largest at once; these calls are rare.
  std::wstring path(32768, L'\0');
  if (!SHGetPathFromIDListEx(list, path.data(), static_cast<DWORD>(path.size()), GPFIDL_DEFAULT)) return std::nullopt;
  path.resize(path.find(L'\0'));
  return path;
}

}  // namespace kanpyon::win32
