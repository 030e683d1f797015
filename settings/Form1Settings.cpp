// The main form's settings methods: its fields to and from the settings file.
#include "app/Unit1.h"
#include "settings/Settings.h"
#include "ui/FillIn.h"
#include "ui/Texts.h"

namespace kanpyon {

// A file that is there but was not read keeps every line it holds: the defaults the program runs
// with are never written over it. Said once, now, naming the file.
void TForm1::LoadSettings() {
  const IniReadStatus status = settings::Load(Platform(), IniPath, UserPath, SysDat, HotKeyText);
  settingsFileKept_ = status != IniReadStatus::Read;
  if (status == IniReadStatus::Unreadable) Platform().ShowErrorBox(FillIn(text::SettingsUnreadable, IniPath));
  if (status == IniReadStatus::TooLarge) Platform().ShowErrorBox(FillIn(text::SettingsTooLarge, IniPath));
}

void TForm1::SaveSettings() {
  if (settingsFileKept_) return;
  settings::Save(Platform(), IniPath, FolderInForce(), SysDat);
}
void TForm1::PackKinds() { kanpyon::PackKinds(SysDat); }

}  // namespace kanpyon
