#include <exception>
#include <string>
#include <vector>

#include "tray/TaskTray.h"

namespace kanpyon {

namespace {

constexpr std::uint32_t WM_MOUSEMOVE = 0x200;
constexpr std::uint32_t WM_LBUTTONDOWN = 0x201;
constexpr std::uint32_t WM_LBUTTONUP = 0x202;
constexpr std::uint32_t WM_LBUTTONDBLCLK = 0x203;
constexpr std::uint32_t WM_RBUTTONDOWN = 0x204;
constexpr std::uint32_t WM_RBUTTONUP = 0x205;
constexpr std::uint32_t WM_RBUTTONDBLCLK = 0x206;
constexpr std::uint32_t WM_MBUTTONDOWN = 0x207;
constexpr std::uint32_t WM_MBUTTONUP = 0x208;

}  // namespace

TNotifyWindow::TNotifyWindow(TComponent* owner, platform::Platform& platform, TrayArea& area)
    : TComponent(owner), platform_(platform), area_(area), handle_(platform.CreateNotifyWindow(*this)) {}

TNotifyWindow::~TNotifyWindow() { platform_.DestroyNotifyWindow(handle_); }

void TNotifyWindow::WMTaskTray(std::uintptr_t WParam, std::intptr_t LParam) {
  const platform::Point P = platform_.CursorPos();
  const auto& list = area_.Ids();
  const int index = list.IndexOf(std::to_string(WParam));
  // Nested message loops (the pumping, an open menu) must not start a second notification.
  if (index < 0 || area_.Notifying()) return;
  const TrayArea::Notification notification(area_);
  TTaskTray& tray = *list[index].object;
  switch (LParam) {
    case WM_MOUSEMOVE: tray.MouseMove(P.x, P.y); break;
    case WM_LBUTTONDOWN: tray.MouseDown(mbLeft, ssLeft, P.x, P.y); break;
    case WM_LBUTTONUP: tray.MouseUp(mbLeft, ssLeft, P.x, P.y); break;
    case WM_LBUTTONDBLCLK: tray.DblClick(mbLeft); break;
    case WM_RBUTTONDOWN: tray.MouseDown(mbRight, ssRight, P.x, P.y); break;
    case WM_RBUTTONUP: tray.MouseUp(mbRight, ssRight, P.x, P.y); break;
    case WM_RBUTTONDBLCLK:
      // The shell reports a press that follows the last one within the double-click time in
      // place of WM_RBUTTONDOWN, also when a menu opened and closed in between (a quick choice
      // and a right click right after it). That press opens the menu as any other; while the
      // menu of the first press is still open it is dropped above like every notification.
      // https://learn.microsoft.com/windows/win32/inputdev/wm-rbuttondblclk
      tray.DblClick(mbRight);
      tray.MouseDown(mbRight, ssRight, P.x, P.y);
      break;
    case WM_MBUTTONDOWN: tray.MouseDown(mbMiddle, ssMiddle, P.x, P.y); break;
    case WM_MBUTTONUP: tray.MouseUp(mbMiddle, ssMiddle, P.x, P.y); break;
    default: break;
  }
}

// A program that lives only in the tray must not become unreachable when Explorer restarts.
void TNotifyWindow::TaskbarCreated() {
  std::vector<TTaskTray*> trays;
  const auto& list = area_.Ids();
  for (int i = 0; i < list.Count(); ++i) trays.push_back(list[i].object);
  // One refusal must not keep the other icons out; the first one is reported.
  std::exception_ptr first;
  for (TTaskTray* tray : trays) {
    try {
      tray->AddAgain();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

}  // namespace kanpyon
