// The application object of the real program: the hidden main window, the message loop, the
// default error handler and the system queries that need no other area.
#include <windows.h>
#include <ole2.h>
#include <shlobj.h>

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/WindowMessages.h"
#include "platform/win32/ComPtr.h"
#include "platform/win32/Dispatch.h"
#include "platform/win32/Handle.h"
#include "platform/win32/IdListPath_win.h"
#include "platform/win32/HiddenWindow.h"
#include "platform/win32/HotKeys_win.h"
#include "platform/win32/Instance_win.h"
#include "platform/win32/MainWindow.h"
#include "platform/win32/MessageFilter_win.h"
#include "platform/win32/ModalUi_win.h"
#include "platform/win32/Quit_win.h"
#include "platform/win32/SystemDpi.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {

namespace {

struct ApplicationState {
  int comSessions = 0;  // successful CoInitializeEx calls, each owed one CoUninitialize
  int oleSessions = 0;  // successful OleInitialize calls, each owed one OleUninitialize
  WindowHandle mainWindow;
  std::wstring title = L"Kanpyon";
  std::function<void(std::exception_ptr)> exceptionHandler;
  // Why the last session end query was refused, until the session ends or goes on.
  std::exception_ptr sessionEndFailure;
  // A quit was posted that the message loop has not yet ended on.
  bool quitRequested = false;
  // The combination registered for the main window, while it is.
  std::optional<platform::HotKey> hotKey;
};

ApplicationState& State() {
  static ApplicationState state;
  return state;
}

void ShowMessage(const std::wstring& text) {
  const ModalLoop open;
  MessageBoxW(State().mainWindow.Get(), text.c_str(), State().title.c_str(), MB_OK | MB_ICONERROR);
}

// The main window's one hotkey, and the id a combination is tried on (the last an application
// may use: 0x0000 to 0xBFFF).
constexpr int HotKeyId = 1;
constexpr int TrialHotKeyId = 0xBFFF;

// Whether a WM_HOTKEY is the one the system posts for the combination registered: its id, and
// the modifiers and the key in lParam's low and high words. Any program may post WM_HOTKEY with
// anything in it; a menu opened by a stray one shows over nothing the user did.
// https://learn.microsoft.com/windows/win32/inputdev/wm-hotkey
bool RegisteredHotKeyPressed(WPARAM id, LPARAM combination) {
  constexpr UINT Modifiers = MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN;
  const auto& registered = State().hotKey;
  return registered && id == HotKeyId && (LOWORD(combination) & Modifiers) == registered->modifiers &&
         HIWORD(combination) == registered->key;
}

// A close query that throws has been reported and counts as a refusal.
bool MayClose(platform::MainWindowSink& sink) {
  try {
    return sink.CloseQuery();
  } catch (...) {
    ReportException(std::current_exception());
    return false;
  }
}

// The reason Windows' shutdown screen shows for a refusal: the error's own text.
std::wstring BlockReason(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return Wide(error.what());
  } catch (...) {
    return State().title;
  }
}

// Since Windows Vista a box opened inside WM_QUERYENDSESSION sits behind the shutdown screen,
// so the answer alone carries a failed close query; its error is kept to be shown if the session
// goes on. "The system does not allow console applications or applications without a visible
// window to cancel shutdown": such a program is ended after a refusal, unless it has given a
// reason with ShutdownBlockReasonCreate ("Application Shutdown Changes in Windows Vista": "if
// your application has no visible top-level windows, it must use this API if it needs to
// successfully block shutdown"). The reason is given; whether Windows honours it for a window that
// is never shown is Windows' call, so the sink keeps what it could not save elsewhere first.
// https://learn.microsoft.com/windows/win32/shutdown/wm-queryendsession
// https://learn.microsoft.com/windows/win32/shutdown/shutdown-changes-for-windows-vista
// https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-shutdownblockreasoncreate
bool MaySessionEnd(HWND window, platform::MainWindowSink& sink) {
  State().sessionEndFailure = nullptr;
  try {
    return sink.SessionEndQuery();
  } catch (...) {
    State().sessionEndFailure = std::current_exception();
    ShutdownBlockReasonCreate(window, BlockReason(State().sessionEndFailure).c_str());
    return false;
  }
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* sink = WindowSink<platform::MainWindowSink>(window, message, lparam);
  if (sink == nullptr) return DefWindowProcW(window, message, wparam, lparam);

  switch (message) {
    case WM_CLOSE:
      // The window itself stays until the form has gone (DestroyMainWindow), so it remains a valid
      // owner while the form and its components are destroyed after the loop.
      return Guarded([&] {
        if (MayClose(*sink)) RequestQuit();
      });
    case WM_QUERYENDSESSION:
      return MaySessionEnd(window, *sink) ? TRUE : FALSE;
    case WM_HOTKEY:
      if (!RegisteredHotKeyPressed(wparam, lparam)) return 0;
      return Guarded([&] { sink->HotKeyPressed(); });
    case WM_ENDSESSION:
      // WM_ENDSESSION carries whether the session ends after all: then the settings were written
      // when it was queried, and the loop ends so the form can release what it holds before
      // Windows ends the process. Otherwise a refusal's error is shown now, from the loop, once
      // the system's notification has returned.
      // https://learn.microsoft.com/windows/win32/shutdown/wm-endsession
      ShutdownBlockReasonDestroy(window);
      if (wparam) {
        State().sessionEndFailure = nullptr;
        RequestQuit();
      } else if (State().sessionEndFailure) {
        PostMessageW(window, WM_SESSION_WENT_ON, 0, 0);
      }
      return 0;
    case WM_SESSION_WENT_ON:
      if (const auto failure = std::exchange(State().sessionEndFailure, nullptr)) ReportException(failure);
      return 0;
    default:
      if (message == MenuAskedMessage()) return Guarded([&] { sink->MenuAsked(); });
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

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
std::optional<std::string> SpecialFolderPath(int folder) {
  ComPtr<IMalloc> allocator;
  if (FAILED(SHGetMalloc(allocator.Out())) || !allocator) return std::nullopt;
  IdList list(*allocator.Get());
  if (FAILED(SHGetSpecialFolderLocation(MainWindowHandle(), folder, list.Out()))) return std::nullopt;
  const auto path = PathOfIdList(list.Get());
  if (!path) return std::nullopt;
  return Narrow(*path);
}

}  // namespace

void ReportException(std::exception_ptr error) noexcept {
  try {
    if (State().exceptionHandler) {
      State().exceptionHandler(error);
      return;
    }
    std::rethrow_exception(error);
  } catch (const std::exception& escaped) {
    ShowMessage(Wide(escaped.what()));
  } catch (...) {
    // Nothing more can be said about an exception of unknown type, and it must not go on.
  }
}

HWND MainWindowHandle() { return State().mainWindow.Get(); }

void RequestQuit() {
  State().quitRequested = true;
  // Ends the thread's active menu, if one shows; nothing otherwise.
  // https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-endmenu
  EndMenu();
  PostQuitMessage(0);
}

bool QuitRequested() { return State().quitRequested; }

Win32Platform::Win32Platform() {
  // ShellExecuteW and SHGetFileInfoW may reach shell extensions, which want COM initialised as a
  // single-threaded apartment on the calling thread.
  if (SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) ++State().comSessions;
  // The shell's context menu puts files on the clipboard through OLE (OleSetClipboard), and a
  // drag out of the menu is an OLE drag (DoDragDrop); both want OLE on the thread.
  if (SUCCEEDED(OleInitialize(nullptr))) ++State().oleSessions;
  State().quitRequested = false;
}

Win32Platform::~Win32Platform() {
  State().mainWindow.Reset();
  State().hotKey.reset();
  State().exceptionHandler = nullptr;
  if (State().oleSessions > 0) {
    --State().oleSessions;
    OleUninitialize();
  }
  State().quitRequested = false;
  if (State().comSessions > 0) {
    --State().comSessions;
    CoUninitialize();
  }
}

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

std::optional<std::string> Win32Platform::ShellDesktopFolder() { return SpecialFolderPath(CSIDL_DESKTOP); }

// Asked of the shell, not guessed beside the desktop: with OneDrive's known-folder move the
// desktop lives under the OneDrive folder while Favorites stays in the profile. CSIDL_FAVORITES
// is FOLDERID_Favorites, wherever it has been moved.
// https://learn.microsoft.com/windows/win32/shell/csidl
// https://learn.microsoft.com/sharepoint/redirect-known-folders
std::optional<std::string> Win32Platform::ShellFavoritesFolder() { return SpecialFolderPath(CSIDL_FAVORITES); }

std::optional<std::string> Win32Platform::LocalAppDataFolder() { return SpecialFolderPath(CSIDL_LOCAL_APPDATA); }

void Win32Platform::CreateMainWindow(platform::MainWindowSink& sink) {
  // Nothing of the program is visible but its tray icon.
  State().mainWindow.Reset(
      CreateHiddenWindow(MainWindowClass, MainWindowProc, nullptr, &sink, State().title.c_str()));
  if (const HWND window = State().mainWindow.Get()) {
    MarkMainWindow(window);
    // A second start run with lower rights than this one (this one elevated) is still heard.
    AllowFromLowerIntegrity(window, MenuAskedMessage());
  }
}

void Win32Platform::DestroyMainWindow() {
  if (const HWND window = State().mainWindow.Get()) UnmarkMainWindow(window);
  // Its hotkey goes with it.
  State().mainWindow.Reset();
  State().hotKey.reset();
}

void Win32Platform::SetApplicationTitle(const std::string& title) {
  State().title = Wide(title);
  if (State().mainWindow) SetWindowTextW(State().mainWindow.Get(), State().title.c_str());
}

void Win32Platform::RunMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  State().quitRequested = false;
}

void Win32Platform::QuitMessageLoop() { RequestQuit(); }

void Win32Platform::CloseMainWindow() {
  // Sent, not posted: the close query runs now, as a form's Close does, and a refused or failed
  // query has been reported before this returns, with the program running on.
  if (State().mainWindow) SendMessageW(State().mainWindow.Get(), WM_CLOSE, 0, 0);
}

void Win32Platform::SetForegroundMainWindow() { SetForegroundWindow(State().mainWindow.Get()); }

bool Win32Platform::RegisterHotKey(const platform::HotKey& hotKey) {
  static_assert(platform::hotkey::Alt == MOD_ALT && platform::hotkey::Control == MOD_CONTROL &&
                platform::hotkey::Shift == MOD_SHIFT && platform::hotkey::Win == MOD_WIN);
  UnregisterHotKey();
  if (!RegisterWithoutRepeats(::RegisterHotKey, State().mainWindow.Get(), HotKeyId, hotKey.modifiers, hotKey.key)) {
    return false;
  }
  State().hotKey = hotKey;
  return true;
}

void Win32Platform::UnregisterHotKey() {
  ::UnregisterHotKey(State().mainWindow.Get(), HotKeyId);
  State().hotKey.reset();
}

bool Win32Platform::CanRegisterHotKey(const platform::HotKey& hotKey) {
  if (!::RegisterHotKey(State().mainWindow.Get(), TrialHotKeyId, hotKey.modifiers, hotKey.key)) return false;
  ::UnregisterHotKey(State().mainWindow.Get(), TrialHotKeyId);
  return true;
}

void Win32Platform::ProcessMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The quit belongs to the outer loop; put it back for it.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void Win32Platform::ShowErrorBox(const std::string& message) { ShowMessage(Wide(message)); }

bool Win32Platform::AskYesNo(const std::string& message) {
  return MessageBoxW(State().mainWindow.Get(), Wide(message).c_str(), State().title.c_str(),
                     MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void Win32Platform::SetExceptionHandler(std::function<void(std::exception_ptr)> handler) {
  State().exceptionHandler = std::move(handler);
}

}  // namespace kanpyon::win32
