// File icons and folder names from the shell, and the default open.
#include "platform/win32/ShellIcons_win.h"

#include <windows.h>
#include <shellapi.h>

#include <atomic>
#include <thread>
#include <utility>

#include "platform/win32/Apartment_win.h"
#include "platform/win32/Handle.h"
#include "platform/win32/IconLoader_win.h"
#include "platform/win32/LongPaths_win.h"
#include "platform/win32/Text.h"
#include "platform/win32/Waits_win.h"
#include "platform/win32/Win32Platform.h"
#include "platform/win32/Wine_win.h"
#include "ui/Errors.h"

namespace kanpyon::win32 {

namespace {

// By name the shell looks at the name alone, so a path too long for it is given as its last part
// (a short form would cut the extension to three letters).
std::wstring ByNameForm(const std::wstring& path) {
  if (path.size() < MAX_PATH) return path;
  const auto slash = path.find_last_of(L'\\');
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// SHGetFileInfoW
// (https://learn.microsoft.com/windows/win32/api/shellapi/nf-shellapi-shgetfileinfow): with
// SHGFI_USEFILEATTRIBUTES the file is not opened and the answer is that for a file of that name
// with the attributes given (0: a plain file), so every program gets the generic program icon on
// Windows; without it the shell reads the file, a program's own icon or a shortcut's target's.
// The caller owns the icon handle (DestroyIcon); the function may reach shell extensions, hence
// COM on the calling thread, and may block, hence the icon loader's worker thread.
HICON AskShell(const std::wstring& path, bool small, bool byName) {
  SHFILEINFOW info{};
  SHGetFileInfoW((byName ? ByNameForm(path) : ShellForm(path)).c_str(), 0, &info, sizeof info,
                 ShellIconFlags(small, byName));
  return info.hIcon;
}

}  // namespace

unsigned ShellIconFlags(bool small, bool byName) {
  UINT flags = SHGFI_ICON | SHGFI_DISPLAYNAME;
  if (byName) flags |= SHGFI_USEFILEATTRIBUTES;
  if (small) flags |= SHGFI_SMALLICON;
  return flags;
}

std::unique_ptr<platform::Icon> FetchShellIcon(const std::string& path, platform::IconSize size,
                                               platform::IconSource source, std::shared_ptr<IconCanvas> canvas) {
  const std::wstring wide = Wide(path);
  const bool small = size == platform::IconSize::Small;
  HICON icon = source == platform::IconSource::OwnFile ? AskShell(wide, small, false) : nullptr;
  // A file that is gone (or gives no icon) still has the icon of its name.
  if (!icon) icon = AskShell(wide, small, true);
  if (!icon) return nullptr;
  // The shell hands out its icons at the system sizes.
  return std::make_unique<OwnedIcon>(IconHandle(icon), GetSystemMetrics(small ? SM_CXSMICON : SM_CXICON),
                                     GetSystemMetrics(small ? SM_CYSMICON : SM_CYICON), std::move(canvas));
}

std::unique_ptr<platform::Icon> Win32Platform::ShellFileIcon(const std::string& path, platform::IconSize size,
                                                             platform::IconSource source) {
  return FetchShellIcon(path, size, source, iconCanvas_);
}

std::optional<std::vector<std::unique_ptr<platform::Icon>>> Win32Platform::ShellFileIcons(
    std::vector<platform::IconQuery> queries, platform::IconSize size) {
  // Shared with the worker, which a quit leaves behind to end with its shell call.
  struct Batch {
    std::vector<platform::IconQuery> queries;
    platform::IconSize size;
    std::vector<std::unique_ptr<platform::Icon>> icons;
    std::atomic<bool> abandoned{false};
    EventHandle done{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  };
  auto batch = std::make_shared<Batch>();
  if (!batch->done) throw SystemRefused("CreateEventW");
  batch->queries = std::move(queries);
  batch->size = size;
  batch->icons.reserve(batch->queries.size());
  // SHGetFileInfo may take long (an offline share, a slow shell extension), and Microsoft says to
  // call it from a background thread
  // (https://learn.microsoft.com/windows/win32/api/shellapi/nf-shellapi-shgetfileinfow).
  std::thread([batch] {
    {
      const ApartmentThread apartment;
      // The batch's own: the core reads the icons back once it has them.
      const auto canvas = std::make_shared<IconCanvas>();
      for (const platform::IconQuery& query : batch->queries) {
        if (batch->abandoned) break;
        try {
          batch->icons.push_back(FetchShellIcon(query.path, batch->size, query.source, canvas));
        } catch (...) {
          // Nothing may leave the thread; this icon is a white cell.
          batch->icons.push_back(nullptr);
        }
      }
    }
    SetEvent(batch->done.Get());
  }).detach();
  if (!WaitDispatching(batch->done.Get())) {
    batch->abandoned = true;
    return std::nullopt;
  }
  return std::move(batch->icons);
}

std::unique_ptr<platform::IconLoader> Win32Platform::CreateIconLoader(platform::IconSink& sink) {
  return std::make_unique<ThreadIconLoader>(sink, Reporter(), fetchGate_);
}

std::optional<std::string> Win32Platform::FolderDisplayName(const std::string& path) {
  SHFILEINFOW info{};
  if (!SHGetFileInfoW(ShellForm(Wide(path)).c_str(), 0, &info, sizeof info, SHGFI_DISPLAYNAME) || !info.szDisplayName[0]) {
    return std::nullopt;
  }
  return Narrow(info.szDisplayName);
}

void Win32Platform::ShellOpen(const std::string& path) {
  // A failed open is silent: the shell shows its own message when it has one.
  ShellExecuteW(MainWindowHandle(), L"Open", OpenForm(Wide(path), UnderWine()).c_str(), nullptr, L"", SW_SHOW);
}

}  // namespace kanpyon::win32
