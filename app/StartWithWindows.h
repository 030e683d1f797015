// Starting with Windows: a value of the user's Run key, named after the program file as the
// settings file is, that holds the program's full path in quotes.
#pragma once

#include <string>

#include "platform/Platform.h"

namespace kanpyon {

// "Kanpyon" for "C:\Tools\Kanpyon.exe", "launch" for a copy renamed launch.exe.
std::string RunValueName(const std::string& programPath);
// The value that starts the program: its path in quotes, so a path with blanks is one program.
std::string RunCommand(const std::string& programPath);
// Whether the Run value's command starts this very program file (a copy moved elsewhere, or
// another program under the same name, does not).
bool StartsProgram(platform::Platform& platform, const std::string& command, const std::string& programPath);

}  // namespace kanpyon
