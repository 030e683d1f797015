// The look Windows' colour settings give the menus and the settings dialog (platform/Look.h),
// and how it is applied. Dark menus have no documented switch: Windows' own programs use
// uxtheme's entry points without names (ordinals 133, 135 and 136, Windows 10 1809 and later),
// which are looked up at run time and skipped where absent, leaving the menus light. The
// dialog's title bar is made dark the documented way (DWMWA_USE_IMMERSIVE_DARK_MODE).
#pragma once

#include <windows.h>

#include "platform/Look.h"

namespace kanpyon::win32 {

// What Windows says now: AppsUseLightTheme under the key
// HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize (light when absent),
// SPI_GETHIGHCONTRAST, and whether this Windows draws dark menus.
platform::ColourSettings ReadColourSettings();

// The look in force: read when made and again after a change of the colour settings.
class Looks {
 public:
  Looks();

  platform::Look Current() const { return look_; }
  // For WM_SETTINGCHANGE and WM_SYSCOLORCHANGE: whether the message says the colours may have
  // changed ("ImmersiveColorSet", the high-contrast setting); then the look is read again.
  bool SettingsChanged(UINT message, WPARAM wparam, LPARAM lparam);
  // Before a popup menu shows: the app's menus take the look in force (dark or light), the owner
  // window allowed dark menus or not. Nothing where Windows has no dark menus.
  void ApplyToMenus(HWND owner);

 private:
  platform::Look look_;
  int appliedToMenus_ = -1;  // whether the app's menus were made dark (1) or light (0) last
};

// The colours the settings dialog paints with in a look: the system's colours, or dark ones.
struct DialogColours {
  COLORREF window;         // the grid's cells and the editor
  COLORREF windowText;
  COLORREF face;           // the dialog, its group boxes, the grid's header
  COLORREF faceText;
  COLORREF grayText;
  COLORREF highlight;
  COLORREF highlightText;
  COLORREF line;
};
DialogColours ColoursOf(platform::Look look);

// The dialog in a look: its title bar dark or not (attribute 20, 19 on Windows 10 before 2004),
// its buttons in the dark or the normal visual style, and its check boxes, radio buttons and
// group boxes drawn so that WM_CTLCOLORSTATIC's text colour shows (the visual style draws their
// text black whatever the dialog says).
void ApplyDialogLook(HWND dialog, platform::Look look);

}  // namespace kanpyon::win32
