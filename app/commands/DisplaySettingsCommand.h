// "表示ファイル選択": the display settings dialog over the settings in force.
#pragma once

#include "app/commands/Rebuild.h"
#include "platform/Platform.h"
#include "settings/ProgramSettings.h"
#include "ui/MenuItem.h"

namespace kanpyon::commands {

// Shows the dialog; confirmed, its settings are stored and the menu built anew. `item` (the
// command's own) stays disabled while the dialog is open. Returns whether it was confirmed.
bool EditDisplaySettings(platform::Platform& platform, TComponent* owner, ProgramSettings& settings, TMenuItem& item,
                         const Rebuild& rebuild);

}  // namespace kanpyon::commands
