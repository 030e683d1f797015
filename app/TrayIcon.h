// The program's icon in the notification area, with the menu it opens: added while the form
// loads, awaited when the notification area is not there yet, and the first of the form's
// parts to go.
#pragma once

#include <exception>
#include <functional>
#include <memory>

#include "platform/Platform.h"
#include "tray/TaskTray.h"
#include "ui/MenuItem.h"

namespace kanpyon {

class TrayWait;

class TrayIcon {
 public:
  // Adds the icon at once; `menuOpening` runs as its menu is about to open. Throws when the icon
  // cannot be registered at all.
  TrayIcon(TForm& owner, platform::Platform& platform, TPopupMenu& menu, std::function<void()> menuOpening);
  ~TrayIcon();
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // The menu at a point of the screen (the hotkey's, another start's), as a right click on the
  // icon brings it: not while a menu or another tray notification is being handled.
  void ShowMenuAt(platform::Point at) { tray_->ShowMenuAt(at); }

  // Why the icon never came when the wait for the notification area gave up (the message loop
  // has been quit then); null otherwise.
  std::exception_ptr Refusal() const;

  TTaskTray& Component() { return *tray_; }
  const TTaskTray& Component() const { return *tray_; }

 private:
  TrayArea area_;
  std::unique_ptr<TTaskTray> tray_;
  // While the icon that could not be added at start is awaited; goes before the icon.
  std::unique_ptr<TrayWait> wait_;
};

}  // namespace kanpyon
