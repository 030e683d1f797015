// Placeholder until this area is built; replaced by its owner.
#include <stdexcept>

#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {

void Win32Platform::PopupMenu(TPopupMenu&, platform::Point) { throw std::logic_error("Win32Platform::PopupMenu: not built yet"); }

}  // namespace kanpyon::win32
