// Where the settings go when Windows ends the session and the settings file cannot be written:
// since Windows Vista a program without a visible window cannot stop the session from ending,
// so what the save would have written is kept where the user can always write, and offered at
// the next start.
#pragma once

#include <optional>
#include <string>

#include "platform/Platform.h"

namespace kanpyon::settings {

// %LOCALAPPDATA%\Kanpyon\NAME-DIGITS.INI: the user's own folder wherever the program lies (the
// program's folder is the one refusing the write), never roamed to another machine. NAME is the
// settings file's name, DIGITS come from its full path, so that two copies of the program never
// share one. Nothing when the shell names no such folder.
std::optional<std::string> KeptCopyPath(platform::Platform& platform, const std::string& iniPath);

}  // namespace kanpyon::settings
