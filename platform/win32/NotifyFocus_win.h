// The keyboard focus back to the notification area once a menu opened from its icon is done.
#pragma once

namespace kanpyon::win32 {

// While a notification of the icon is being handled (the menu it opened has just closed):
// NIM_SETFOCUS for that icon. Otherwise nothing: a menu the hotkey opened leaves the focus to
// Windows.
void ReturnFocusToNotificationArea();

}  // namespace kanpyon::win32
