// The shell's icon for a file, as the platform and its icon loader's worker thread ask for it.
#pragma once

#include <memory>
#include <string>

#include "platform/Platform.h"

namespace kanpyon::win32 {

// By name, or the file's own with the icon by name when the file gives none. Callable from any
// thread that has COM initialised; null when the shell gives no icon.
std::unique_ptr<platform::Icon> FetchShellIcon(const std::string& path, platform::IconSize size,
                                               platform::IconSource source);

}  // namespace kanpyon::win32
