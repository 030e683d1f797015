#include "platform/win32/Text.h"

#include <windows.h>

namespace kanpyon::win32 {

constexpr UINT CodePage932 = 932;

std::wstring Wide(std::string_view cp932) {
  if (cp932.empty()) return {};
  const int length = MultiByteToWideChar(CodePage932, 0, cp932.data(), static_cast<int>(cp932.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CodePage932, 0, cp932.data(), static_cast<int>(cp932.size()), wide.data(), length);
  return wide;
}

std::string Narrow(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int length = WideCharToMultiByte(CodePage932, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0,
                                         nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CodePage932, 0, utf16.data(), static_cast<int>(utf16.size()), narrow.data(), length, nullptr,
                      nullptr);
  return narrow;
}

}  // namespace kanpyon::win32
