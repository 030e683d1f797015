// "Windows起動時に開始": ticked, the program starts with Windows (the user's Run key names it).
#pragma once

#include "platform/Platform.h"
#include "ui/MenuItem.h"

namespace kanpyon::commands {

// Whether the Run key's value starts this very program file.
bool StartsWithWindows(platform::Platform& platform);
// Writes the Run key's value (start) or deletes it; ERegistryError when the key refuses it.
void SetStartWithWindows(platform::Platform& platform, bool start);

// The tick shows the key as it is; the menu asks each time it opens.
void ShowStartWithWindows(platform::Platform& platform, TMenuItem& item);
// Writes or deletes the Run key's value, then shows the key as it is. ERegistryError when the key
// refuses the change.
void ToggleStartWithWindows(platform::Platform& platform, TMenuItem& item);

}  // namespace kanpyon::commands
