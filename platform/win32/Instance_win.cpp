#include "platform/win32/Instance_win.h"

#include <memory>
#include <string>

#include "platform/win32/Application_win.h"
#include "platform/win32/Handle.h"
#include "platform/win32/MainWindow.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {

namespace {

// A property's value only needs to be other than null.
HANDLE const Marked = reinterpret_cast<HANDLE>(1);

class MutexClaim final : public platform::InstanceClaim {
 public:
  MutexClaim(EventHandle mutex, std::wstring name, InstanceMark& mark, const Application& application)
      : mutex_(std::move(mutex)), mark_(mark), application_(application) {
    mark_.Claimed(std::move(name), application_.MainWindow());
  }
  ~MutexClaim() override { mark_.Claimed({}, application_.MainWindow()); }
  MutexClaim(const MutexClaim&) = delete;
  MutexClaim& operator=(const MutexClaim&) = delete;

 private:
  EventHandle mutex_;
  InstanceMark& mark_;
  const Application& application_;
};

// The main window of another process that carries the name: top-level windows of the main
// window's class, each asked for the property.
HWND FindRunningInstance(const std::wstring& name) {
  for (HWND window = FindWindowExW(nullptr, nullptr, MainWindowClass, nullptr); window;
       window = FindWindowExW(nullptr, window, MainWindowClass, nullptr)) {
    if (GetPropW(window, name.c_str()) != nullptr) return window;
  }
  return nullptr;
}

}  // namespace

UINT MenuAskedMessage() {
  static const UINT message = RegisterWindowMessageW(L"Kanpyon.MenuAsked");
  return message;
}

void InstanceMark::Claimed(std::wstring name, HWND mainWindow) {
  if (mainWindow) Unmark(mainWindow);
  name_ = std::move(name);
  if (mainWindow) Mark(mainWindow);
}

void InstanceMark::Mark(HWND mainWindow) const {
  if (!name_.empty()) SetPropW(mainWindow, name_.c_str(), Marked);
}

void InstanceMark::Unmark(HWND mainWindow) const {
  if (!name_.empty()) RemovePropW(mainWindow, name_.c_str());
}

// The mutex is never waited on: that it exists is the claim. It goes when the last handle to
// it closes, also when its holder ends without closing it, so a start after an exit (or a
// crash) finds it free. One made by another user in this session is refused to this one
// (access denied) and is taken as held: both would write the same settings file.
std::unique_ptr<platform::InstanceClaim> Win32Platform::ClaimInstance(const std::string& name) {
  const std::wstring wide = Wide(name);
  SetLastError(ERROR_SUCCESS);
  EventHandle mutex(CreateMutexW(nullptr, FALSE, (L"Local\\" + wide).c_str()));
  const DWORD error = GetLastError();
  if (mutex ? error == ERROR_ALREADY_EXISTS : error == ERROR_ACCESS_DENIED) return nullptr;
  // A mutex that cannot be made at all claims nothing, and the program runs as it always did.
  return std::make_unique<MutexClaim>(std::move(mutex), wide, instance_, *application_);
}

// The running copy may hold the name before its main window is made: the window is looked for
// again for a few seconds. The foreground passes to it, which it needs for its menu: this
// process has it, as the one the user just started.
// https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-allowsetforegroundwindow
bool Win32Platform::AskRunningInstance(const std::string& name) {
  const std::wstring wide = Wide(name);
  constexpr DWORD LookFor = 2000;
  constexpr DWORD Pause = 50;
  HWND running = FindRunningInstance(wide);
  for (DWORD waited = 0; running == nullptr && waited < LookFor; waited += Pause) {
    Sleep(Pause);
    running = FindRunningInstance(wide);
  }
  if (running == nullptr) return false;
  DWORD process = 0;
  GetWindowThreadProcessId(running, &process);
  AllowSetForegroundWindow(process);
  return PostMessageW(running, MenuAskedMessage(), 0, 0) != FALSE;
}

// The invariant locale's upper case, as the file system's own table has it: the same for every
// user's language (a Turkish "i" is still "I").
std::u16string Win32Platform::UpperCaseText(std::u16string_view utf16) {
  if (utf16.empty()) return {};
  const std::wstring text(utf16.begin(), utf16.end());
  std::wstring upper(text.size(), L'\0');
  const int length = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, text.c_str(), static_cast<int>(text.size()),
                                   upper.data(), static_cast<int>(upper.size()), nullptr, nullptr, 0);
  if (length <= 0) return std::u16string(utf16);
  upper.resize(static_cast<std::size_t>(length));
  return {upper.begin(), upper.end()};
}

}  // namespace kanpyon::win32
