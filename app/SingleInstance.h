// One running copy per settings file: two copies writing the same file at their close would
// undo each other's settings, so a second start hands over to the first.
#pragma once

#include <string>

#include "platform/Platform.h"

namespace kanpyon {

// The path as every way of starting the program names the same file: its folder's final path
// (short names, junctions and the "\\?\" forms resolved where the folder is there), in the file
// system's upper case.
std::u16string ComparablePath(platform::Platform& platform, const std::string& path);

// The name a copy claims for its settings file: "Kanpyon-" and the hash of its comparable path
// in 16 hex digits. A kernel object's name may hold no backslash and only so many characters;
// a path may hold both.
std::string InstanceName(platform::Platform& platform, const std::string& iniPath);

}  // namespace kanpyon
