// "動作の設定": the behaviour dialog over the settings in force.
#pragma once

#include "app/HotKeyRegistration.h"
#include "app/commands/Rebuild.h"
#include "platform/Platform.h"
#include "settings/ProgramSettings.h"
#include "ui/MenuItem.h"

namespace kanpyon::commands {

// Shows the dialog with the hotkeys, the start with Windows and the watching as they are; `item`
// (the command's own) stays disabled while it is open. OK puts in force at once what changed:
// the menu's hotkey registered anew, the watching started or stopped (the menu built anew), the
// Run key's value written or deleted (ERegistryError when the key refuses, the rest in force).
// The settings file takes the values at the next close.
void EditBehaviour(platform::Platform& platform, ProgramSettings& settings, HotKeyRegistration& menuHotKey,
                   TMenuItem& item, const Rebuild& rebuild);

}  // namespace kanpyon::commands
