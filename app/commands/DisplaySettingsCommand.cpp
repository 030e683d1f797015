#include "app/commands/DisplaySettingsCommand.h"

#include "settings/DisplaySettingsDialog.h"

namespace kanpyon::commands {
namespace {

// Keeps the item disabled while a dialog lives, then puts back the state it found: a second
// dialog opened from inside the first must not enable it while the first is still open.
class MenuItemDisabled {
 public:
  explicit MenuItemDisabled(TMenuItem& item) : item_(item), was_enabled_(item.Enabled) { item_.Enabled = false; }
  ~MenuItemDisabled() { item_.Enabled = was_enabled_; }
  MenuItemDisabled(const MenuItemDisabled&) = delete;
  MenuItemDisabled& operator=(const MenuItemDisabled&) = delete;

 private:
  TMenuItem& item_;
  bool was_enabled_;
};

}  // namespace

bool EditDisplaySettings(platform::Platform& platform, TComponent* owner, ProgramSettings& settings, TMenuItem& item,
                         const Rebuild& rebuild) {
  const MenuItemDisabled disabled(item);
  DisplaySettingsDialog dialog(owner, settings.Display, platform);
  const bool confirmed = dialog.ShowModal() == mrOk;
  if (confirmed) rebuild(settings.UserFolder);
  return confirmed;
}

}  // namespace kanpyon::commands
