// The small shell icon of a menu entry, added to the menu's image list.
#pragma once

#include <string>

#include "platform/Platform.h"
#include "ui/ImageList.h"

namespace kanpyon {

// Adds the shell's small icon for the path (asked for by name only) and returns its index. The
// index and the image count are fixed at once; the shell is asked when the picture is first
// needed, so a build costs no icon fetches for sub-menus nobody opens. No icon from the shell
// gives an empty picture.
int AddSmallShellIcon(TImageList& images, platform::Platform& platform, const std::string& path);

}  // namespace kanpyon
