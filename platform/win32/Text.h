// The one place where CP932 bytes become UTF-16 and back, so Japanese reads right on any
// Windows locale.
#pragma once

#include <string>
#include <string_view>

namespace kanpyon::win32 {

std::wstring Wide(std::string_view cp932);
std::string Narrow(std::wstring_view utf16);

}  // namespace kanpyon::win32
