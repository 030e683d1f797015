// Popup menus: the menu tree rendered into native menus owned by a hidden window of this area,
// which fills sub-menus as they open and hears what the user does to them. A chosen item's click
// is posted to that window and runs from the message loop after the popup call has returned.
#pragma once

#include <windows.h>

#include <deque>
#include <exception>

#include "platform/Platform.h"
#include "platform/win32/Handle.h"
#include "platform/win32/MenuBitmaps_win.h"
#include "platform/win32/MenuHandlers_win.h"
#include "ui/MenuItem.h"

namespace kanpyon::win32 {

class Application;
class FetchGate;
class Looks;
class MenuInput;
class MenuRenderer;
class NotifyWindows;

class Menus {
 public:
  // The platform is what the menu input asks for the shell's menu, a drag and the search form.
  Menus(Application& application, Looks& looks, const NotifyWindows& tray, FetchGate& fetches,
        platform::Platform& platform);
  Menus(const Menus&) = delete;
  Menus& operator=(const Menus&) = delete;

  // Shows the menu at the point until it closes; the chosen item's click follows from the loop.
  void Popup(TPopupMenu& menu, platform::Point at);
  // Whether a chosen item's click still waits for the message loop.
  bool ClickPending() const { return !pendingClicks_.empty(); }
  // A hidden top-level window: it can be the foreground window, which a popup menu's owner must
  // be for the menu to close when the user clicks elsewhere.
  HWND OwnerWindow() const { return owner_.Get(); }
  // The owner's messages go through it.
  MenuHandlerChain& Chain() { return chain_; }

 private:
  // The popup being shown.
  struct Session {
    MenuRenderer& renderer;
    MenuInput& input;
    std::exception_ptr failure;
    // Whether the last press the menu took was a key (Esc, Alt or F10 closing it) rather than a
    // mouse button (a click elsewhere, where the focus then goes).
    bool lastByKey = false;
  };
  class Showing;

  static LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  // The menu's loop hands each message to the thread's message filter with MSGF_MENU, before it
  // takes it (https://learn.microsoft.com/windows/win32/winmsg/messageproc). A hook has no
  // object of its own: it finds the menus that show through their owner window.
  static LRESULT CALLBACK MenuFilter(int code, WPARAM wparam, LPARAM lparam);
  static Menus* ShowingOnThisThread();
  static BOOL CALLBACK FindShowing(HWND window, LPARAM found);
  // Whether the hook takes the message from the menu.
  bool Filtered(const MSG& message);

  Application& application_;
  Looks& looks_;
  const NotifyWindows& tray_;
  FetchGate& fetches_;
  platform::Platform& platform_;
  MenuBitmaps bitmaps_;
  MenuHandlerChain chain_;
  // Chosen items whose clicks wait for the message loop (WM_MENU_CLICK), oldest first.
  std::deque<TChosenItem> pendingClicks_;
  Session* showing_ = nullptr;
  WindowHandle owner_;  // last: it goes first, and with it the messages to this object
};

}  // namespace kanpyon::win32
