// The settings file's keys: the user folder in "System", the flags and the twenty extension
// slots in "SelFile", read and written in one fixed order; the behaviour in "System" and the
// added folders in "Folders" beside them.
#pragma once

#include <string>
#include <vector>

#include "platform/Platform.h"
#include "settings/BehaviourSettings.h"
#include "settings/DisplaySettings.h"
#include "settings/IniFile.h"

namespace kanpyon::settings {

// The settings file: beside the program, named after it with the extension ".INI" (a copy
// renamed launch.exe reads launch.INI).
std::string SettingsFilePath(platform::Platform& platform);

// "Kind01" to "Kind20".
std::string KindKey(int slot);

// What the settings file holds: the user folder and the display settings (the 28 keys every
// Kanpyon reads and writes), how the program behaves, and the added folders.
struct FileSettings {
  std::string userPath;
  DisplaySettings display;
  BehaviourSettings behaviour;
  std::vector<std::string> addedFolders;
  bool operator==(const FileSettings&) const = default;
};

// Everything from one reading of the file (every field but ExtensionCount); missing values give
// the defaults, and so does a file that could not be read (said by the result).
IniReadStatus Load(platform::Platform& platform, const std::string& iniPath, FileSettings& settings);
// The user folder and the display settings alone, from the same reading.
IniReadStatus Load(platform::Platform& platform, const std::string& iniPath, std::string& userPath,
                   DisplaySettings& display);
// The file as read now with all 28 keys set, not yet written: what every Kanpyon writes.
TIniFile Prepare(platform::Platform& platform, const std::string& iniPath, const std::string& userPath,
                 const DisplaySettings& display);
// The same with the behaviour and the added folders, each key written only where it changed.
TIniFile Prepare(platform::Platform& platform, const std::string& iniPath, const FileSettings& settings);
// All of it in one replace of the file. False, the file unchanged, when it has grown larger than
// MaxIniFileSize: what it holds cannot be read back, so it is not written anew. Throws
// EIniFileError, the file unchanged, when the file or its folder refuses the write.
bool Save(platform::Platform& platform, const std::string& iniPath, const FileSettings& settings);
// The 28 keys alone, as a Kanpyon without the behaviour and the added folders writes them.
bool Save(platform::Platform& platform, const std::string& iniPath, const std::string& userPath,
          const DisplaySettings& display);

}  // namespace kanpyon::settings
