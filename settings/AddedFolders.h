// The folders the user adds to the menu, each a root of its own: "Folders" in the settings file,
// Path1 to Path20. The section is the only place they are kept, so a Kanpyon that knows nothing
// of them reads the same file as before and keeps the section as it stands.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/IniFile.h"

namespace kanpyon::settings {

constexpr int MaxAddedFolders = 20;

// "Path1" to "Path20".
std::string AddedFolderKey(int slot);

// Whether two paths name one folder as they are written: letter case (a to z) and a trailing
// backslash do not count. Links and short names are the file system's business.
bool SameFolderPath(std::string_view a, std::string_view b);

// Path1 to Path20 in key order, whatever order the lines stand in. An empty or missing key is
// no folder, and so is a value that is no full path (a drive and a backslash, or a share's
// "\\"); a trailing backslash is dropped but for a drive's root, and a folder named again is
// read once. Whether the folders are there is not asked: one that is missing now stays.
std::vector<std::string> ReadAddedFolders(const TIniFile& ini);

// Writes the list (at most MaxAddedFolders are written) as Path1 to PathN and removes Path
// keys after them up to Path20. A file that reads as this list already stays as it is, gaps,
// duplicates and the values the program cannot use included.
void WriteAddedFolders(TIniFile& ini, const std::vector<std::string>& folders);

}  // namespace kanpyon::settings
