// The settings file's keys: the user folder in "System", the flags and the twenty extension
// slots in "SelFile", read and written in one fixed order.
#pragma once

#include <string>

#include "platform/Platform.h"
#include "settings/IniFile.h"
#include "settings/DisplaySettings.h"

namespace kanpyon::settings {

// The settings file: beside the program, named after it with the extension ".INI" (a copy
// renamed launch.exe reads launch.INI).
std::string SettingsFilePath(platform::Platform& platform);

// "Kind01" to "Kind20".
std::string KindKey(int slot);

// Every field but ExtensionCount; missing values give the defaults, and so does a file that could not
// be read (said by the result).
IniReadStatus Load(platform::Platform& platform, const std::string& iniPath, std::string& userPath,
                   DisplaySettings& display);
// The same, and from the same reading the hotkey's text ("HotKey" in "System"; empty for none),
// which is never written back.
IniReadStatus Load(platform::Platform& platform, const std::string& iniPath, std::string& userPath,
                   DisplaySettings& display, std::string& hotKey);
// The file as read now with all 28 keys set, not yet written.
TIniFile Prepare(platform::Platform& platform, const std::string& iniPath, const std::string& userPath,
                 const DisplaySettings& display);
// All 28 keys in one replace of the file; throws EIniFileError, the file unchanged, when the
// file or its folder refuses the write.
void Save(platform::Platform& platform, const std::string& iniPath, const std::string& userPath,
          const DisplaySettings& display);

}  // namespace kanpyon::settings
