#include "platform/win32/Application_win.h"

#include <ole2.h>

#include <utility>

#include "platform/WindowMessages.h"
#include "platform/win32/HiddenWindow.h"
#include "platform/win32/HotKeys_win.h"
#include "platform/win32/Instance_win.h"
#include "platform/win32/MainWindow.h"
#include "platform/win32/Menus_win.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {

namespace {

// The main window's one hotkey, and the id a combination is tried on (the last an application
// may use: 0x0000 to 0xBFFF).
constexpr int HotKeyId = 1;
constexpr int TrialHotKeyId = 0xBFFF;

}  // namespace

Application::Application() {
  // ShellExecuteW and SHGetFileInfoW may reach shell extensions, which want COM initialised as a
  // single-threaded apartment on the calling thread.
  com_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
  // The shell's context menu puts files on the clipboard through OLE (OleSetClipboard), and a
  // drag out of the menu is an OLE drag (DoDragDrop); both want OLE on the thread.
  ole_ = SUCCEEDED(OleInitialize(nullptr));
}

Application::~Application() {
  mainWindow_.Reset();
  exceptionHandler_ = nullptr;
  if (ole_) OleUninitialize();
  if (com_) CoUninitialize();
}

void Application::ReportException(std::exception_ptr error) noexcept {
  try {
    if (exceptionHandler_) {
      exceptionHandler_(error);
      return;
    }
    std::rethrow_exception(error);
  } catch (const std::exception& escaped) {
    ShowError(Wide(escaped.what()));
  } catch (...) {
    // Nothing more can be said about an exception of unknown type, and it must not go on.
  }
}

void Application::SetExceptionHandler(std::function<void(std::exception_ptr)> handler) {
  exceptionHandler_ = std::move(handler);
}

void Application::ShowError(const std::wstring& text) {
  const ModalLoop open(modal_);
  MessageBoxW(MainWindow(), text.c_str(), title_.c_str(), MB_OK | MB_ICONERROR);
}

bool Application::AskYesNo(const std::wstring& text) {
  return MessageBoxW(MainWindow(), text.c_str(), title_.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

HWND Application::CreateMainWindow(platform::MainWindowSink& sink) {
  sink_ = &sink;
  // Nothing of the program is visible but its tray icon.
  mainWindow_.Reset(CreateHiddenWindow(MainWindowClass, MainWindowProc, nullptr, this, title_.c_str()));
  return mainWindow_.Get();
}

void Application::DestroyMainWindow() {
  // Its hotkey goes with it.
  mainWindow_.Reset();
  hotKey_.reset();
  sink_ = nullptr;
}

bool Application::RegisterHotKey(const platform::HotKey& hotKey) {
  static_assert(platform::hotkey::Alt == MOD_ALT && platform::hotkey::Control == MOD_CONTROL &&
                platform::hotkey::Shift == MOD_SHIFT && platform::hotkey::Win == MOD_WIN);
  UnregisterHotKey();
  if (!RegisterWithoutRepeats(::RegisterHotKey, MainWindow(), HotKeyId, hotKey.modifiers, hotKey.key)) return false;
  hotKey_ = hotKey;
  return true;
}

void Application::UnregisterHotKey() {
  ::UnregisterHotKey(MainWindow(), HotKeyId);
  hotKey_.reset();
}

bool Application::CanRegisterHotKey(const platform::HotKey& hotKey) {
  if (!::RegisterHotKey(MainWindow(), TrialHotKeyId, hotKey.modifiers, hotKey.key)) return false;
  ::UnregisterHotKey(MainWindow(), TrialHotKeyId);
  return true;
}

// Whether a WM_HOTKEY is the one the system posts for the combination registered: its id, and
// the modifiers and the key in lParam's low and high words. Any program may post WM_HOTKEY with
// anything in it; a menu opened by a stray one shows over nothing the user did.
// https://learn.microsoft.com/windows/win32/inputdev/wm-hotkey
bool Application::RegisteredHotKeyPressed(WPARAM id, LPARAM combination) const {
  constexpr UINT Modifiers = MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN;
  return hotKey_ && id == HotKeyId && (LOWORD(combination) & Modifiers) == hotKey_->modifiers &&
         HIWORD(combination) == hotKey_->key;
}

void Application::SetTitle(std::wstring title) {
  title_ = std::move(title);
  if (mainWindow_) SetWindowTextW(mainWindow_.Get(), title_.c_str());
}

void Application::RequestQuit() {
  quitRequested_ = true;
  // Ends the thread's active menu, if one shows; nothing otherwise.
  // https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-endmenu
  EndMenu();
  PostQuitMessage(0);
}

void Application::RunMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  quitRequested_ = false;
}

// A close query that throws has been reported and counts as a refusal.
bool Application::MayClose() {
  try {
    return sink_->CloseQuery();
  } catch (...) {
    ReportException(std::current_exception());
    return false;
  }
}

// The reason Windows' shutdown screen shows for a refusal: the error's own text.
std::wstring Application::BlockReason(std::exception_ptr failure) const {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return Wide(error.what());
  } catch (...) {
    return title_;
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
bool Application::MaySessionEnd(HWND window) {
  sessionEndFailure_ = nullptr;
  try {
    return sink_->SessionEndQuery();
  } catch (...) {
    sessionEndFailure_ = std::current_exception();
    ShutdownBlockReasonCreate(window, BlockReason(sessionEndFailure_).c_str());
    return false;
  }
}

LRESULT CALLBACK Application::MainWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* application = WindowSink<Application>(window, message, lparam);
  if (application == nullptr || application->sink_ == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  return application->Handle(window, message, wparam, lparam);
}

LRESULT Application::Handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CLOSE:
      // The window itself stays until the form has gone (DestroyMainWindow), so it remains a valid
      // owner while the form and its components are destroyed after the loop.
      return Guarded(*this, [&] {
        if (MayClose()) RequestQuit();
      });
    case WM_QUERYENDSESSION:
      return MaySessionEnd(window) ? TRUE : FALSE;
    case WM_HOTKEY:
      if (!RegisteredHotKeyPressed(wparam, lparam)) return 0;
      return Guarded(*this, [&] { sink_->HotKeyPressed(); });
    case WM_ENDSESSION:
      // WM_ENDSESSION carries whether the session ends after all: then the settings were written
      // when it was queried, and the loop ends so the form can release what it holds before
      // Windows ends the process. Otherwise a refusal's error is shown now, from the loop, once
      // the system's notification has returned.
      // https://learn.microsoft.com/windows/win32/shutdown/wm-endsession
      ShutdownBlockReasonDestroy(window);
      if (wparam) {
        sessionEndFailure_ = nullptr;
        RequestQuit();
      } else if (sessionEndFailure_) {
        PostMessageW(window, WM_SESSION_WENT_ON, 0, 0);
      }
      return 0;
    case WM_SESSION_WENT_ON:
      if (const auto failure = std::exchange(sessionEndFailure_, nullptr)) ReportException(failure);
      return 0;
    default:
      if (message == MenuAskedMessage()) return Guarded(*this, [&] { sink_->MenuAsked(); });
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

void Win32Platform::CreateMainWindow(platform::MainWindowSink& sink) {
  if (const HWND window = application_->CreateMainWindow(sink)) {
    instance_.Mark(window);
    // A second start run with lower rights than this one (this one elevated) is still heard.
    AllowFromLowerIntegrity(messageFilter_, window, MenuAskedMessage());
  }
}

void Win32Platform::DestroyMainWindow() {
  if (const HWND window = application_->MainWindow()) instance_.Unmark(window);
  application_->DestroyMainWindow();
}

void Win32Platform::SetApplicationTitle(const std::string& title) { application_->SetTitle(Wide(title)); }

void Win32Platform::RunMessageLoop() { application_->RunMessageLoop(); }

void Win32Platform::QuitMessageLoop() { application_->RequestQuit(); }

void Win32Platform::CloseMainWindow() {
  // Sent, not posted: the close query runs now, as a form's Close does, and a refused or failed
  // query has been reported before this returns, with the program running on.
  if (const HWND window = application_->MainWindow()) SendMessageW(window, WM_CLOSE, 0, 0);
}

// A peek asked only for posted messages runs no sent ones on Windows (PM_QS_POSTMESSAGE,
// https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-peekmessagew), but under Wine
// any peek runs the messages other threads have sent (a tray click, a session end) before it
// looks. So the queue is read only while nothing sent waits; GetQueueStatus runs none
// (https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-getqueuestatus), and its high
// word is what the queue holds now.
bool Application::CloseWaiting() {
  if (quitRequested_) return true;
  const ULONGLONG now = GetTickCount64();
  if (!mainWindow_ || now - lastCloseLook_ < CloseLook) return false;
  lastCloseLook_ = now;
  const DWORD waiting = HIWORD(GetQueueStatus(QS_POSTMESSAGE | QS_SENDMESSAGE));
  if ((waiting & QS_POSTMESSAGE) == 0 || (waiting & QS_SENDMESSAGE) != 0) return false;
  MSG message;
  return PeekMessageW(&message, mainWindow_.Get(), WM_CLOSE, WM_CLOSE, PM_NOREMOVE | PM_QS_POSTMESSAGE) != 0;
}

bool Win32Platform::CloseWaiting() { return application_->CloseWaiting(); }

void Win32Platform::SetForegroundMainWindow() { SetForegroundWindow(application_->MainWindow()); }

bool Win32Platform::RegisterHotKey(const platform::HotKey& hotKey) { return application_->RegisterHotKey(hotKey); }

void Win32Platform::UnregisterHotKey() { application_->UnregisterHotKey(); }

bool Win32Platform::CanRegisterHotKey(const platform::HotKey& hotKey) { return application_->CanRegisterHotKey(hotKey); }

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

void Win32Platform::ShowErrorBox(const std::string& message) { application_->ShowError(Wide(message)); }

bool Win32Platform::AskYesNo(const std::string& message) { return application_->AskYesNo(Wide(message)); }

void Win32Platform::SetExceptionHandler(std::function<void(std::exception_ptr)> handler) {
  application_->SetExceptionHandler(std::move(handler));
}

bool Win32Platform::ModalUiShowing() { return application_->Modal().AnyOpen() || menus_->ClickPending(); }

}  // namespace kanpyon::win32
