#include "app/commands/BehaviourCommand.h"

#include "app/commands/MenuItemDisabled.h"
#include "app/commands/StartWithWindowsCommand.h"
#include "settings/BehaviourDialog.h"

namespace kanpyon::commands {

void EditBehaviour(platform::Platform& platform, ProgramSettings& settings, HotKeyRegistration& menuHotKey,
                   TMenuItem& item, const Rebuild& rebuild) {
  const MenuItemDisabled disabled(item);
  const BehaviourValues before{settings.Behaviour, StartsWithWindows(platform)};
  // The program's own hotkey is free for it to take again.
  BehaviourDialog dialog(before, platform, [&](const platform::HotKey& hotKey) {
    return menuHotKey.Holds(hotKey) || platform.CanRegisterHotKey(hotKey);
  });
  if (!dialog.ShowModal()) return;
  const BehaviourValues& after = dialog.Values();
  settings.Behaviour = after.settings;
  if (after.settings.menuHotKey != before.settings.menuHotKey) menuHotKey.Change(after.settings.menuHotKey);
  if (after.settings.watchFolders != before.settings.watchFolders) rebuild(settings.FolderInForce());
  if (after.startWithWindows != before.startWithWindows) SetStartWithWindows(platform, after.startWithWindows);
}

}  // namespace kanpyon::commands
