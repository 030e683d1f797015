// The settings dialog's font: the face it asks for in Shift-JIS when the system has it,
// otherwise a Japanese face the system does have.
#pragma once

#include <string>

#include "platform/win32/Handle.h"

namespace kanpyon::win32 {

FontHandle CreateDialogFont(const std::wstring& face, int pixelHeight);

}  // namespace kanpyon::win32
