// The system queries that need no other area: the program's path, the dpi, icon sizes, the
// cursor and the shell's special folders.
#include <windows.h>
#include <shlobj.h>

#include <optional>
#include <string>

#include "platform/win32/ComPtr.h"
#include "platform/win32/IdListPath_win.h"
#include "platform/win32/SystemDpi.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {

namespace {

// An id list handed out by the shell, freed with the shell's allocator.
class IdList {
 public:
  explicit IdList(IMalloc& allocator) : allocator_(allocator) {}
  ~IdList() {
    if (list_ != nullptr) allocator_.Free(list_);
  }
  IdList(const IdList&) = delete;
  IdList& operator=(const IdList&) = delete;
  LPITEMIDLIST* Out() { return &list_; }
  LPCITEMIDLIST Get() const { return list_; }

 private:
  IMalloc& allocator_;
  LPITEMIDLIST list_ = nullptr;
};

// A special folder's path through the shell's allocator and the folder's id list.
std::optional<std::string> SpecialFolderPath(HWND owner, int folder) {
  ComPtr<IMalloc> allocator;
  if (FAILED(SHGetMalloc(allocator.Out())) || !allocator) return std::nullopt;
  IdList list(*allocator.Get());
  if (FAILED(SHGetSpecialFolderLocation(owner, folder, list.Out()))) return std::nullopt;
  const auto path = PathOfIdList(list.Get());
  if (!path) return std::nullopt;
  return Narrow(*path);
}

}  // namespace

std::string Win32Platform::ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return Narrow(path);
    }
    path.resize(path.size() * 2);
  }
}

int Win32Platform::SystemDpi() { return win32::SystemDpi(); }

int Win32Platform::SmallIconSize() { return GetSystemMetrics(SM_CXSMICON); }

int Win32Platform::LargeIconSize() { return GetSystemMetrics(SM_CXICON); }

platform::Point Win32Platform::CursorPos() {
  POINT point{};
  GetCursorPos(&point);
  return {point.x, point.y};
}

std::optional<std::string> Win32Platform::ShellDesktopFolder() {
  return SpecialFolderPath(MainWindowHandle(), CSIDL_DESKTOP);
}

// Asked of the shell, not guessed beside the desktop: with OneDrive's known-folder move the
// desktop lives under the OneDrive folder while Favorites stays in the profile. CSIDL_FAVORITES
// is FOLDERID_Favorites, wherever it has been moved.
// https://learn.microsoft.com/windows/win32/shell/csidl
// https://learn.microsoft.com/sharepoint/redirect-known-folders
std::optional<std::string> Win32Platform::ShellFavoritesFolder() {
  return SpecialFolderPath(MainWindowHandle(), CSIDL_FAVORITES);
}

std::optional<std::string> Win32Platform::LocalAppDataFolder() {
  return SpecialFolderPath(MainWindowHandle(), CSIDL_LOCAL_APPDATA);
}

}  // namespace kanpyon::win32
