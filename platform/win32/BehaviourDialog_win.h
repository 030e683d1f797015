// The window of the 「動作の設定」 dialog: renders a BehaviourDialog and reports the user's
// actions to it. Its hotkey fields are the system's hotkey controls, which cannot take the Win
// key: a hotkey with Win, set in the settings file, shows without it and stays as it is unless
// another is typed.
#pragma once

#include <windows.h>

#include <vector>

namespace kanpyon {
class BehaviourDialog;
}

namespace kanpyon::win32 {

class Looks;

// Shows the dialog owned by owner, in the look in force, until the model has a modal result, and
// returns it. While it is open it stands last in `open`, the dialogs open innermost last. An
// exception from the model ends the dialog and is thrown from here.
int RunBehaviourDialog(BehaviourDialog& model, HWND owner, Looks& looks, std::vector<HWND>& open);

}  // namespace kanpyon::win32
