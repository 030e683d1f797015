// Where the desktop and Favorites folders are, and long path names.
#pragma once

#include <optional>
#include <string>

#include "platform/Platform.h"

namespace kanpyon::shell {

// The desktop folder in long form without a trailing backslash; empty when the shell names none.
std::string GetDesktopPath(platform::Platform& platform);
// The Favorites folder the same way.
std::string GetFavoritesPath(platform::Platform& platform);

// Every element after the root replaced by its stored long name where the file system has it;
// no trailing backslash. "C:\PROGRA~1\" gives "C:\Program Files".
std::string GetLongPath(platform::Platform& platform, const std::string& path);
// The recursive step of GetLongPath: appends the long form of path to result.
void BuildLongPath(platform::Platform& platform, const std::string& path, std::string& result);
// The name under which the file system stores the path's last element; empty when none.
std::string FindLongName(platform::Platform& platform, const std::string& path);

// The part of a path up to and including its last "\" or ":", or empty.
std::string ParentPath(const std::string& path);
// The path with the extension of its file name (from the last dot, the dot included) replaced,
// or the extension appended when the name has no dot.
std::string ChangeFileExt(const std::string& path, const std::string& extension);

struct ShellFolders {
  std::string DesktopPath;    // ends in a backslash
  std::string FavoritesPath;  // ends in a backslash
};
// The Desktop and Favorites folders for the shell's desktop folder: the desktop folder itself,
// and the shell's Favorites folder, or where the shell names none, "Favorites" beside the
// desktop. Nothing when the desktop path has no backslash after its first byte.
std::optional<ShellFolders> DeriveShellFolders(const std::string& desktopPath, const std::string& favoritesPath = {});

}  // namespace kanpyon::shell
