// Placeholder until this area is built; replaced by its owner.
#include <stdexcept>

#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {

platform::ClipboardResult Win32Platform::SetClipboardBitmap(const Pixels&) { throw std::logic_error("Win32Platform::SetClipboardBitmap: not built yet"); }

}  // namespace kanpyon::win32
