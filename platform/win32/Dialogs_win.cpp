// Placeholder until this area is built; replaced by its owner.
#include <stdexcept>

#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {

int Win32Platform::ShowSettingsDialog(TForm2&) { throw std::logic_error("Win32Platform::ShowSettingsDialog: not built yet"); }
void Win32Platform::ShowDialogError(const std::string&) { throw std::logic_error("Win32Platform::ShowDialogError: not built yet"); }
std::optional<std::string> Win32Platform::BrowseForFolder(const std::string&) { throw std::logic_error("Win32Platform::BrowseForFolder: not built yet"); }

}  // namespace kanpyon::win32
