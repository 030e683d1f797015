// The one place where the program's code page 932 text becomes UTF-16 and back: code page 932
// explicitly, so Japanese reads right on any Windows locale, and without loss, so every name
// Windows holds comes back to Windows unchanged (platform/LosslessText.h). Safe on any thread.
#pragma once

#include <string>
#include <string_view>

namespace kanpyon::win32 {

std::wstring Wide(std::string_view narrow);
std::string Narrow(std::wstring_view utf16);

}  // namespace kanpyon::win32
