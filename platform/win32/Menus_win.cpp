#include "platform/win32/Menus_win.h"

#include <versionhelpers.h>

#include <functional>
#include <string_view>
#include <utility>

#include "platform/WindowMessages.h"
#include "platform/win32/Application_win.h"
#include "platform/win32/DarkMode_win.h"
#include "platform/win32/Dispatch.h"
#include "platform/win32/HiddenWindow.h"
#include "platform/win32/IconLoader_win.h"
#include "platform/win32/MenuInput_win.h"
#include "platform/win32/MenuRenderer_win.h"
#include "platform/win32/Monitor_win.h"
#include "platform/win32/Tray_win.h"
#include "platform/win32/Wine_win.h"
#include "platform/win32/Win32Platform.h"
#include "ui/Errors.h"
#include "ui/ImageList.h"

namespace kanpyon::win32 {

namespace {

constexpr wchar_t OwnerClass[] = L"KanpyonMenuOwner";

// What the renderer answers while its menu is open: its own levels as they open and the images
// of their items.
class RendererMessages final : public MenuMessageHandler {
 public:
  RendererMessages(MenuRenderer& renderer, FetchGate& fetches) : renderer_(renderer), fetches_(fetches) {}

  bool Handle(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) override {
    switch (message) {
      case WM_INITMENUPOPUP:
        // Until the menu has been filled and drawn, nobody else asks the shell.
        fetches_.Hold(true);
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
  FetchGate& fetches_;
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

}  // namespace

// Sets the popup being shown for the time of one TrackPopupMenuEx, with the menu filter hooked
// in; the icon fetches hold back until it has been drawn, and go on at the latest when it has
// closed.
class Menus::Showing {
 public:
  Showing(Menus& menus, Session& session)
      : menus_(menus),
        previous_(std::exchange(menus.showing_, &session)),
        hook_(SetWindowsHookExW(WH_MSGFILTER, MenuFilter, nullptr, GetCurrentThreadId())) {
    menus_.fetches_.Hold(true);
  }
  ~Showing() {
    menus_.showing_ = previous_;
    menus_.fetches_.Hold(false);
  }
  Showing(const Showing&) = delete;
  Showing& operator=(const Showing&) = delete;

 private:
  Menus& menus_;
  Session* previous_;
  HookHandle hook_;
};

Menus::Menus(Application& application, Looks& looks, const NotifyWindows& tray, FetchGate& fetches,
             platform::Platform& platform)
    : application_(application),
      looks_(looks),
      tray_(tray),
      fetches_(fetches),
      platform_(platform),
      owner_(CreateHiddenWindow(OwnerClass, OwnerProc, nullptr, this)) {
  if (!owner_) throw SystemRefused("CreateWindowExW");
}

LRESULT CALLBACK Menus::OwnerProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* menus = WindowSink<Menus>(window, message, lparam);
  if (menus == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  return menus->Handle(window, message, wparam, lparam);
}

LRESULT Menus::Handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // The menu has been drawn and waits for the user.
  if (message == WM_ENTERIDLE && wparam == MSGF_MENU) fetches_.Hold(false);
  // A top-level window hears the broadcast of a change of the colour settings.
  if (message == WM_SETTINGCHANGE || message == WM_SYSCOLORCHANGE) looks_.SettingsChanged(message, wparam, lparam);
  if (message == WM_MENU_CLICK && !pendingClicks_.empty()) {
    const TChosenItem chosen = pendingClicks_.front();
    pendingClicks_.pop_front();
    Guarded(application_, [&] { chosen.Click(); });
    return 0;
  }
  try {
    LRESULT result = 0;
    if (chain_.Handle(message, wparam, lparam, result)) return result;
  } catch (...) {
    // No exception crosses the window procedure: close the menu and rethrow after it.
    if (showing_ && !showing_->failure) {
      showing_->failure = std::current_exception();
    } else if (!showing_) {
      application_.ReportException(std::current_exception());
    }
    EndMenu();
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

BOOL CALLBACK Menus::FindShowing(HWND window, LPARAM found) {
  wchar_t name[32] = {};
  if (!GetClassNameW(window, name, 32) || std::wstring_view(name) != OwnerClass) return TRUE;
  auto* menus = reinterpret_cast<Menus*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!menus || !menus->showing_) return TRUE;
  *reinterpret_cast<Menus**>(found) = menus;
  return FALSE;
}

Menus* Menus::ShowingOnThisThread() {
  Menus* found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindShowing, reinterpret_cast<LPARAM>(&found));
  return found;
}

LRESULT CALLBACK Menus::MenuFilter(int code, WPARAM wparam, LPARAM lparam) {
  if (code == MSGF_MENU && lparam) {
    if (Menus* menus = ShowingOnThisThread()) {
      bool taken = false;
      Guarded(menus->application_, [&] { taken = menus->Filtered(*reinterpret_cast<const MSG*>(lparam)); });
      if (taken) return TRUE;
    }
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

bool Menus::Filtered(const MSG& message) {
  switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      showing_->lastByKey = true;
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
      showing_->lastByKey = false;
      break;
    default:
      break;
  }
  return showing_->input.Filtered(message);
}

void Menus::Popup(TPopupMenu& menu, platform::Point at) {
  // The program is closing: a menu now would take the quit and show over nothing.
  if (application_.QuitRequested()) return;
  const ModalLoop open(application_.Modal());
  const HWND owner = owner_.Get();
  bitmaps_.Use(menu.Images);
  TMenuItem* chosen = nullptr;
  {
    const platform::Monitor monitor = MonitorAt(POINT{at.x, at.y});
    MenuRenderer renderer(menu, bitmaps_, monitor);
    const RedrawOnFilled redraw(menu.Images, renderer);
    RendererMessages rendererMessages(renderer, fetches_);
    const ChainedHandler chained(chain_, rendererMessages, ChainedHandler::Place::Back);
    MenuInput input(menu, renderer, platform_, owner, chain_);
    Session session{renderer, input, nullptr};
    const UINT align = Alignment(at, monitor);
    UINT command = 0;
    bool closedByKey = false;
    {
      const Showing current(*this, session);
      // A tray menu closes on a click elsewhere only when its owner is the foreground window,
      // and the WM_NULL after it lets a second click on the icon work.
      SetForegroundWindow(owner);
      looks_.ApplyToMenus(owner);
      command = static_cast<UINT>(TrackPopupMenuEx(renderer.Root(), TrackFlags(align | TPM_RIGHTBUTTON | TPM_RETURNCMD),
                                                   at.x, at.y, owner, nullptr));
      PostMessageW(owner, WM_NULL, 0, 0);
      closedByKey = command == 0 && session.lastByKey;
    }
    if (application_.QuitRequested()) {
      // A close while the menu showed ended it; its loop may have taken the quit meant for the
      // program's. Whatever was chosen meanwhile is not run.
      PostQuitMessage(0);
      return;
    }
    if (session.failure) std::rethrow_exception(session.failure);
    // Cancelled from the keyboard: the keyboard user goes on in the notification area.
    if (closedByKey) tray_.ReturnFocus();
    chosen = renderer.Command(command);
  }
  // No menu is open now: the bitmaps beyond those kept go.
  bitmaps_.Trim({});
  // The command runs from the message loop, after whatever popped the menu up has returned (a
  // tray notification, say, which must not stay busy through a dialog the command opens), and
  // after every menu handle is gone, since it may rebuild the tree.
  if (chosen) {
    pendingClicks_.emplace_back(*chosen);
    PostMessageW(owner, WM_MENU_CLICK, 0, 0);
  }
}

void Win32Platform::PopupMenu(TPopupMenu& menu, platform::Point at) { menus_->Popup(menu, at); }

}  // namespace kanpyon::win32
