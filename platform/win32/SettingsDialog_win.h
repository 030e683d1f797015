// The window of the display settings dialog: renders a DisplaySettingsDialog and reports the user's actions
// to it. The dialog manager's modal loop dispatches every message of the thread, so the tray
// icon and its menu keep working while the dialog is open.
#pragma once

#include <windows.h>

namespace kanpyon {
class DisplaySettingsDialog;
}

namespace kanpyon::win32 {

// Shows the dialog owned by owner until the form has a modal result, and returns it.
// An exception from the form's handlers ends the dialog and is thrown from here.
int RunSettingsDialog(DisplaySettingsDialog& form, HWND owner);

// The innermost settings dialog that is open, or null: the owner for boxes opened meanwhile.
HWND OpenSettingsDialog();

}  // namespace kanpyon::win32
