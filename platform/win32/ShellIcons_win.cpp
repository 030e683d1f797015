// Placeholder until this area is built; replaced by its owner.
#include <stdexcept>

#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {

std::unique_ptr<platform::Icon> Win32Platform::ShellFileIcon(const std::string&, platform::IconSize) { throw std::logic_error("Win32Platform::ShellFileIcon: not built yet"); }
void Win32Platform::ShellOpen(const std::string&) { throw std::logic_error("Win32Platform::ShellOpen: not built yet"); }

}  // namespace kanpyon::win32
