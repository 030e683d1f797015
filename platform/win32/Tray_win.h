// The notification area's windows: hidden top-level tool windows the shell reports mouse actions
// on an icon to, each passing them to its sink, and the focus given back to the notification
// area once a menu an icon opened is done.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "platform/Platform.h"
#include "platform/win32/Dispatch.h"
#include "platform/win32/MessageFilter_win.h"

namespace kanpyon::win32 {

class NotifyWindows {
 public:
  explicit NotifyWindows(ExceptionReporter& reporter) : reporter_(reporter) {}
  // The windows still there go first: none is left with an object that has gone.
  ~NotifyWindows();
  NotifyWindows(const NotifyWindows&) = delete;
  NotifyWindows& operator=(const NotifyWindows&) = delete;

  // Top-level (a message-only or child window misses the TaskbarCreated broadcast), owned by
  // owner; null on failure.
  HWND Create(platform::NotifyWindowSink& sink, HWND owner, MessageFilter filter);
  // The window may have gone with its owner already.
  void Destroy(HWND window);

  // While a notification of an icon is being handled (the menu it opened has just closed):
  // NIM_SETFOCUS for that icon. Otherwise nothing: a menu the hotkey opened leaves the focus to
  // Windows.
  void ReturnFocus() const;

 private:
  // What one window serves; the window's procedure finds it through the window.
  struct Served {
    NotifyWindows& windows;
    platform::NotifyWindowSink& sink;
    HWND window = nullptr;
  };
  // The icon whose notification is being handled: what a menu it opens gives the focus back to.
  struct NotifiedIcon {
    HWND window = nullptr;
    UINT id = 0;
  };

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(Served& served, UINT message, WPARAM wparam, LPARAM lparam);

  ExceptionReporter& reporter_;
  std::vector<std::unique_ptr<Served>> served_;
  NotifiedIcon notified_;
};

}  // namespace kanpyon::win32
