// The file system path an item id list stands for, at any length.
#pragma once

#include <windows.h>
#include <shlobj.h>

#include <optional>
#include <string>

namespace kanpyon::win32 {

// Nothing when the item is no part of the file system.
std::optional<std::wstring> PathOfIdList(LPCITEMIDLIST list);

}  // namespace kanpyon::win32
