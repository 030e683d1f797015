#include "app/TrayIcon.h"

#include "app/TrayWait.h"
#include "ui/Errors.h"

namespace kanpyon {

TrayIcon::TrayIcon(TForm& owner, platform::Platform& platform, TPopupMenu& menu, std::function<void()> menuOpening)
    : tray_(std::make_unique<TTaskTray>(&owner, platform, area_)) {
  tray_->SetPopupMenuR(&menu);
  tray_->SetTipString("Kanpyon");
  // The notification area shows icons at the small-icon size; one drawn at that size stays crisp.
  const int trayIconSize = platform.SmallIconSize();
  tray_->Icon().SetHandle(platform.ProgramIcon(trayIconSize), trayIconSize);
  tray_->SetIconID(1);
  tray_->OnMouseDown = [opening = std::move(menuOpening)](TComponent&, TMouseButton button, TShiftState, int, int) {
    if (button == mbRight) opening();
  };
  try {
    tray_->SetRegistered(true);
    tray_->Loaded();
  } catch (const EInvalidOperation&) {
    // A registered icon was refused by the shell: at log-on the notification area may not be
    // there yet, so it is awaited. One that could not be registered has nothing to wait for.
    if (!tray_->Registered()) throw;
    wait_ = std::make_unique<TrayWait>(platform, *tray_, std::current_exception());
  }
}

TrayIcon::~TrayIcon() {
  wait_.reset();
  tray_.reset();
}

std::exception_ptr TrayIcon::Refusal() const { return wait_ ? wait_->GaveUp() : nullptr; }

}  // namespace kanpyon
