// How a command asks for a build: with the user folder the menu is to list.
#pragma once

#include <functional>
#include <string>

namespace kanpyon::commands {

using Rebuild = std::function<void(const std::string& userFolder)>;

}  // namespace kanpyon::commands
