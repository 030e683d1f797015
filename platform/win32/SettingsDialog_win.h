// The window of the display settings dialog: renders a DisplaySettingsDialog and reports the user's actions
// to it. The dialog manager's modal loop dispatches every message of the thread, so the tray
// icon and its menu keep working while the dialog is open.
#pragma once

#include <windows.h>

#include <vector>

namespace kanpyon {
class DisplaySettingsDialog;
}

namespace kanpyon::win32 {

class Looks;

// Shows the dialog owned by owner, in the look in force, until the form has a modal result, and
// returns it. While it is open it stands last in `open`, the dialogs open innermost last. An
// exception from the form's handlers ends the dialog and is thrown from here.
int RunSettingsDialog(DisplaySettingsDialog& form, HWND owner, Looks& looks, std::vector<HWND>& open);

}  // namespace kanpyon::win32
