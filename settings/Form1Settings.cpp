// The main form's settings methods: its fields to and from the settings file.
#include "app/Unit1.h"
#include "settings/Settings.h"

namespace kanpyon {

void TForm1::LoadSettings() { settings::Load(Platform(), IniPath, UserPath, SysDat, HotKeyText); }
void TForm1::SaveSettings() { settings::Save(Platform(), IniPath, FolderInForce(), SysDat); }
void TForm1::PackKinds() { kanpyon::PackKinds(SysDat); }

}  // namespace kanpyon
