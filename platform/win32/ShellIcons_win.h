// The shell's icon for a file, as the platform and its icon loader's worker thread ask for it.
#pragma once

#include <memory>
#include <string>

#include "platform/Platform.h"
#include "platform/win32/IconPixels.h"

namespace kanpyon::win32 {

// The SHGetFileInfoW flags of an icon fetch. SHGFI_DISPLAYNAME stays although the name is never
// read: the menus' and the capture's calls are given with it (0x311 and 0x310 by name).
unsigned ShellIconFlags(bool small, bool byName);

// By name, or the file's own with the icon by name when the file gives none, read back on the
// canvas. Callable from any thread that has COM initialised; null when the shell gives no icon.
std::unique_ptr<platform::Icon> FetchShellIcon(const std::string& path, platform::IconSize size,
                                               platform::IconSource source, std::shared_ptr<IconCanvas> canvas);

}  // namespace kanpyon::win32
