// File icons by name and the default open, from the shell.
#include <windows.h>
#include <shellapi.h>

#include "platform/win32/IconPixels.h"
#include "platform/win32/MainWindow.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {

std::unique_ptr<platform::Icon> Win32Platform::ShellFileIcon(const std::string& path, platform::IconSize size) {
  SHFILEINFOW info{};
  // By name only: the file is never opened, attributes 0 stand for a plain file.
  UINT flags = SHGFI_ICON | SHGFI_DISPLAYNAME | SHGFI_USEFILEATTRIBUTES;
  const bool small = size == platform::IconSize::Small;
  if (small) flags |= SHGFI_SMALLICON;
  SHGetFileInfoW(Wide(path).c_str(), 0, &info, sizeof info, flags);
  if (!info.hIcon) return nullptr;
  // The shell hands out its icons at the system sizes.
  return std::make_unique<OwnedIcon>(IconHandle(info.hIcon), GetSystemMetrics(small ? SM_CXSMICON : SM_CXICON),
                                     GetSystemMetrics(small ? SM_CYSMICON : SM_CYICON));
}

void Win32Platform::ShellOpen(const std::string& path) {
  // A failed open is silent: the shell shows its own message when it has one.
  ShellExecuteW(MainWindowHandle(), L"Open", Wide(path).c_str(), nullptr, L"", SW_SHOW);
}

}  // namespace kanpyon::win32
