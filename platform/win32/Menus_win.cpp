// Popup menus: the menu tree rendered into native menus owned by a hidden window of this area,
// which fills sub-menus as they open.
#include <windows.h>
#include <versionhelpers.h>

#include <deque>
#include <exception>
#include <functional>
#include <utility>

#include "platform/WindowMessages.h"
#include "platform/win32/DarkMode_win.h"
#include "platform/win32/Dispatch.h"
#include "platform/win32/Handle.h"
#include "platform/win32/HiddenWindow.h"
#include "platform/win32/IconLoader_win.h"
#include "platform/win32/MenuBitmaps_win.h"
#include "platform/win32/MenuHandlers_win.h"
#include "platform/win32/MenuInput_win.h"
#include "platform/win32/MenuRenderer_win.h"
#include "platform/win32/ModalUi_win.h"
#include "platform/win32/Monitor_win.h"
#include "platform/win32/NotifyFocus_win.h"
#include "platform/win32/Quit_win.h"
#include "platform/win32/Wine_win.h"
#include "platform/win32/Win32Platform.h"
#include "ui/Errors.h"
#include "ui/ImageList.h"
#include "ui/MenuItem.h"

namespace kanpyon::win32 {

namespace {

// The menu being shown, for the owner window's messages.
struct Session {
  MenuRenderer& renderer;
  std::exception_ptr failure;
};
Session* showing = nullptr;

// Chosen items whose clicks wait for the message loop (WM_MENU_CLICK), oldest first.
std::deque<TChosenItem> pendingClicks;

// What the renderer answers while its menu is open: its own levels as they open and the images
// of their items.
class RendererMessages final : public MenuMessageHandler {
 public:
  explicit RendererMessages(MenuRenderer& renderer) : renderer_(renderer) {}

  bool Handle(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) override {
    switch (message) {
      case WM_INITMENUPOPUP:
        // Until the menu has been filled and drawn, nobody else asks the shell.
        HoldIconFetches(true);
        result = 0;
        return renderer_.Opening(reinterpret_cast<HMENU>(wparam));
      case WM_UNINITMENUPOPUP:
        // Heard, and left to whoever else wants it.
        renderer_.Closed(reinterpret_cast<HMENU>(wparam));
        return false;
      case WM_MEASUREITEM:
        result = TRUE;
        return renderer_.Measure(*reinterpret_cast<MEASUREITEMSTRUCT*>(lparam));
      case WM_DRAWITEM:
        result = TRUE;
        return renderer_.Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
      default:
        return false;
    }
  }

 private:
  MenuRenderer& renderer_;
};

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // The menu has been drawn and waits for the user.
  if (message == WM_ENTERIDLE && wparam == MSGF_MENU) HoldIconFetches(false);
  // A top-level window hears the broadcast of a change of the colour settings.
  if (message == WM_SETTINGCHANGE || message == WM_SYSCOLORCHANGE) ColourSettingsChanged(message, wparam, lparam);
  if (message == WM_MENU_CLICK && !pendingClicks.empty()) {
    const TChosenItem chosen = pendingClicks.front();
    pendingClicks.pop_front();
    Guarded([&] { chosen.Click(); });
    return 0;
  }
  try {
    LRESULT result = 0;
    if (HandleMenuMessage(message, wparam, lparam, result)) return result;
  } catch (...) {
    // No exception crosses the window procedure: close the menu and rethrow after it.
    if (showing && !showing->failure) {
      showing->failure = std::current_exception();
    } else if (!showing) {
      ReportException(std::current_exception());
    }
    EndMenu();
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

// A hidden top-level window: it can be the foreground window, which a popup menu's owner must
// be for the menu to close when the user clicks elsewhere.
HWND MenuOwnerWindow() {
  static WindowHandle owner(CreateHiddenWindow(L"KanpyonMenuOwner", OwnerProc, nullptr, nullptr));
  if (!owner) throw SystemRefused("CreateWindowExW");
  return owner.Get();
}

namespace {

MenuBitmaps& Bitmaps() {
  static MenuBitmaps bitmaps;
  return bitmaps;
}

// Sets the menu being shown for the time of one TrackPopupMenuEx; the icon fetches hold back
// until it has been drawn, and go on at the latest when it has closed.
class Showing {
 public:
  explicit Showing(Session& session) : previous_(std::exchange(showing, &session)) { HoldIconFetches(true); }
  ~Showing() {
    showing = previous_;
    HoldIconFetches(false);
  }
  Showing(const Showing&) = delete;
  Showing& operator=(const Showing&) = delete;

 private:
  Session* previous_;
};

// While a menu is shown, a picture that comes for its image list is drawn where it shows.
class RedrawOnFilled {
 public:
  RedrawOnFilled(TImageList* images, MenuRenderer& renderer) : images_(images) {
    if (!images_) return;
    previous_ = std::exchange(images_->OnFilled, [&renderer](int index) { renderer.ImageFilled(index); });
  }
  ~RedrawOnFilled() {
    if (images_) images_->OnFilled = std::move(previous_);
  }
  RedrawOnFilled(const RedrawOnFilled&) = delete;
  RedrawOnFilled& operator=(const RedrawOnFilled&) = delete;

 private:
  TImageList* images_;
  std::function<void(int)> previous_;
};

// Away from a taskbar the point lies on, whichever edge it is at.
UINT Alignment(platform::Point at, const platform::Monitor& monitor) {
  const platform::MenuDirection direction =
      platform::MenuDirectionAt(at.x, at.y, monitor.work, GetSystemMetrics(SM_MENUDROPALIGNMENT) != 0);
  return (direction.leftward ? TPM_RIGHTALIGN : TPM_LEFTALIGN) | (direction.upward ? TPM_BOTTOMALIGN : TPM_TOPALIGN);
}

// TPM_WORKAREA keeps the menu off the taskbar even when the point is on it (Windows 7 and
// later: https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-trackpopupmenuex).
// Wine 8 returns at once with the flag, showing nothing, so it is left out there.
UINT TrackFlags(UINT flags) {
  static const bool workArea = IsWindows7OrGreater() && !UnderWine();
  return workArea ? flags | TPM_WORKAREA : flags;
}

// Whether the last press the menu took was a key (Esc, Alt or F10 closing it) rather than a mouse
// button (a click elsewhere, where the focus then goes). The menu's loop hands each message to
// the thread's message filter with MSGF_MENU.
// https://learn.microsoft.com/windows/win32/winmsg/messageproc
class LastPress {
 public:
  LastPress() : hook_(SetWindowsHookExW(WH_MSGFILTER, Filter, nullptr, GetCurrentThreadId())) { byKey_ = false; }
  bool LastByKey() const { return byKey_; }

 private:
  static LRESULT CALLBACK Filter(int code, WPARAM wparam, LPARAM lparam) {
    if (code == MSGF_MENU) {
      switch (reinterpret_cast<const MSG*>(lparam)->message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
          byKey_ = true;
          break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
          byKey_ = false;
          break;
        default:
          break;
      }
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
  }

  static inline bool byKey_ = false;
  HookHandle hook_;
};

}  // namespace

bool MenuClickPending() { return !pendingClicks.empty(); }

void Win32Platform::PopupMenu(TPopupMenu& menu, platform::Point at) {
  // The program is closing: a menu now would take the quit and show over nothing.
  if (QuitRequested()) return;
  const ModalLoop open;
  const HWND owner = MenuOwnerWindow();
  Bitmaps().Use(menu.Images);
  TMenuItem* chosen = nullptr;
  {
    const platform::Monitor monitor = MonitorAt(POINT{at.x, at.y});
    MenuRenderer renderer(menu, Bitmaps(), monitor);
    const RedrawOnFilled redraw(menu.Images, renderer);
    Session session{renderer, nullptr};
    RendererMessages rendererMessages(renderer);
    const ChainedHandler chained(rendererMessages, ChainedHandler::Place::Back);
    MenuInput input(menu, renderer, *this);
    const UINT align = Alignment(at, monitor);
    UINT command = 0;
    bool closedByKey = false;
    {
      Showing current(session);
      const LastPress lastPress;
      // A tray menu closes on a click elsewhere only when its owner is the foreground window,
      // and the WM_NULL after it lets a second click on the icon work.
      SetForegroundWindow(owner);
      ApplyMenuLook(owner, CurrentLook());
      command = static_cast<UINT>(TrackPopupMenuEx(renderer.Root(), TrackFlags(align | TPM_RIGHTBUTTON | TPM_RETURNCMD),
                                                   at.x, at.y, owner, nullptr));
      PostMessageW(owner, WM_NULL, 0, 0);
      closedByKey = command == 0 && lastPress.LastByKey();
    }
    if (QuitRequested()) {
      // A close while the menu showed ended it; its loop may have taken the quit meant for the
      // program's. Whatever was chosen meanwhile is not run.
      PostQuitMessage(0);
      return;
    }
    if (session.failure) std::rethrow_exception(session.failure);
    // Cancelled from the keyboard: the keyboard user goes on in the notification area.
    if (closedByKey) ReturnFocusToNotificationArea();
    chosen = renderer.Command(command);
  }
  // No menu is open now: the bitmaps beyond those kept go.
  Bitmaps().Trim({});
  // The command runs from the message loop, after whatever popped the menu up has returned (a
  // tray notification, say, which must not stay busy through a dialog the command opens), and
  // after every menu handle is gone, since it may rebuild the tree.
  if (chosen) {
    pendingClicks.emplace_back(*chosen);
    PostMessageW(owner, WM_MENU_CLICK, 0, 0);
  }
}

}  // namespace kanpyon::win32
