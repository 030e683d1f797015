// The application object of the real program: the hidden main window and its answers to a close
// and a session end, the end of the message loop, the modal loops open and the exception handler
// every boundary reports to. One lives in each Win32Platform; the main window's procedure finds
// it through the window.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "platform/Platform.h"
#include "platform/win32/Dispatch.h"
#include "platform/win32/Handle.h"
#include "platform/win32/ModalUi_win.h"

namespace kanpyon::win32 {

class Application final : public ExceptionReporter {
 public:
  // COM as a single-threaded apartment and OLE on the calling thread, which is the UI thread.
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  void ReportException(std::exception_ptr error) noexcept override;
  void SetExceptionHandler(std::function<void(std::exception_ptr)> handler);
  // Boxes titled with the application's title, owned by the main window.
  void ShowError(const std::wstring& text);
  bool AskYesNo(const std::wstring& text);

  // The main window: the owner of the notification window, the foreground target of the tray's
  // press, and the owner for shell open, the clipboard and dialogs. Null before CreateMainWindow
  // and after DestroyMainWindow.
  HWND MainWindow() const { return mainWindow_.Get(); }
  HWND CreateMainWindow(platform::MainWindowSink& sink);
  void DestroyMainWindow();
  void SetTitle(std::wstring title);
  // The main window's one hotkey: the combination, while it is registered.
  bool RegisterHotKey(const platform::HotKey& hotKey);
  void UnregisterHotKey();
  // Whether Windows would register the combination now: tried on a spare id and let go at once.
  bool CanRegisterHotKey(const platform::HotKey& hotKey);

  // Ends the message loop from anywhere on the UI thread, also from inside a menu's own loop:
  // posts the quit and remembers it until the loop has ended. A menu that shows is ended
  // (EndMenu): its own loop takes the WM_QUIT, and the program would run on after it.
  void RequestQuit();
  // Whether a quit waits for the message loop. No menu opens then, and one that was showing posts
  // the quit again once TrackPopupMenuEx has returned.
  bool QuitRequested() const { return quitRequested_; }
  void RunMessageLoop();
  // A quit requested, or a WM_CLOSE posted to the main window and not yet taken. Looks at the
  // queue at most every CloseLook, so a build may ask before each folder.
  bool CloseWaiting();
  static constexpr ULONGLONG CloseLook = 100;  // milliseconds

  ModalLoops& Modal() { return modal_; }

 private:
  static LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  bool RegisteredHotKeyPressed(WPARAM id, LPARAM combination) const;
  bool MayClose();
  bool MaySessionEnd(HWND window);
  std::wstring BlockReason(std::exception_ptr failure) const;

  bool com_ = false;  // CoInitializeEx worked: one CoUninitialize is owed
  bool ole_ = false;  // OleInitialize worked: one OleUninitialize is owed
  std::wstring title_ = L"Kanpyon";
  std::function<void(std::exception_ptr)> exceptionHandler_;
  ModalLoops modal_;
  platform::MainWindowSink* sink_ = nullptr;  // while the main window lives
  WindowHandle mainWindow_;
  std::optional<platform::HotKey> hotKey_;  // registered for the main window, while it is
  // Why the last session end query was refused, until the session ends or goes on.
  std::exception_ptr sessionEndFailure_;
  // A quit was posted that the message loop has not yet ended on.
  bool quitRequested_ = false;
  ULONGLONG lastCloseLook_ = 0;  // GetTickCount64 at the last look at the queue
};

}  // namespace kanpyon::win32
