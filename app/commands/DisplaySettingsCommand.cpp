#include "app/commands/DisplaySettingsCommand.h"

#include "app/commands/MenuItemDisabled.h"
#include "settings/DisplaySettingsDialog.h"

namespace kanpyon::commands {
bool EditDisplaySettings(platform::Platform& platform, TComponent* owner, ProgramSettings& settings, TMenuItem& item,
                         const Rebuild& rebuild) {
  const MenuItemDisabled disabled(item);
  DisplaySettingsDialog dialog(owner, settings.Display, platform);
  const bool confirmed = dialog.ShowModal() == mrOk;
  if (confirmed) rebuild(settings.UserFolder);
  return confirmed;
}

}  // namespace kanpyon::commands
