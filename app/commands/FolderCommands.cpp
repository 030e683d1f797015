#include "app/commands/FolderCommands.h"

#include "app/commands/DisplaySettingsCommand.h"
#include "ui/Texts.h"

namespace kanpyon::commands {

void ChooseUserFolder(platform::Platform& platform, TComponent* owner, ProgramSettings& settings, TMenuItem& dialogItem,
                      const Rebuild& rebuild) {
  const auto chosen = platform.BrowseForFolder(text::FolderBrowserTitle);
  if (!chosen) return;
  // The folder kept aside wins over whatever a command inside the dialog's loop left in the
  // user folder.
  {
    ProgramSettings::FolderChoice choice(settings, *chosen);
    if (EditDisplaySettings(platform, owner, settings, dialogItem, rebuild)) choice.Confirmed();
  }
  rebuild(settings.UserFolder);
}

void UpdateMenu(const ProgramSettings& settings, const Rebuild& rebuild) { rebuild(settings.UserFolder); }

void RemoveUserFolder(ProgramSettings& settings, const Rebuild& rebuild) {
  settings.UserFolder.clear();
  rebuild(settings.UserFolder);
}

}  // namespace kanpyon::commands
