// The main form's settings methods: its fields to and from the settings file, and the copy kept
// of a save that failed as the session ended.
#include "app/MainForm.h"
#include "settings/KeptSettings.h"
#include "settings/Settings.h"
#include "ui/Errors.h"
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
  OfferKeptSettings();
}

// Settings kept at the end of an earlier session are offered; taken or not, the copy stays until
// a save into the settings file has worked, so a program that ends before that loses nothing.
void TForm1::OfferKeptSettings() {
  const auto kept = settings::KeptCopyPath(Platform(), IniPath);
  if (!kept || Platform().FileAttributes(*kept) == platform::attr::Invalid) return;
  keptCopy_ = *kept;
  if (!Platform().AskYesNo(FillIn(FillIn(text::KeptSettingsQuestion, IniPath), *kept))) return;
  std::string userPath;
  TSysDat sysdat;
  std::string hotKey;
  if (settings::Load(Platform(), *kept, userPath, sysdat, hotKey) != IniReadStatus::Read) return;
  UserPath = userPath;
  SysDat = sysdat;
  HotKeyText = hotKey;
}

void TForm1::SaveSettings() {
  if (settingsFileKept_) return;
  settings::Save(Platform(), IniPath, FolderInForce(), SysDat);
  if (keptCopy_ && Platform().RemoveFile(*keptCopy_)) keptCopy_.reset();
}

// The settings file refuses the save as Windows ends the session, and Windows may end the
// program whatever it answers: what the save would have written is kept for the next start.
// The refusal goes on, so that the session stays if Windows lets it and the error shows then.
bool TForm1::SessionEndQuery() {
  try {
    return CloseQuery();
  } catch (const EIniFileError&) {
    KeepSettings();
    throw;
  }
}

void TForm1::KeepSettings() {
  const auto kept = settings::KeptCopyPath(Platform(), IniPath);
  if (!kept) return;
  const std::string bytes = settings::Prepare(Platform(), IniPath, FolderInForce(), SysDat).FileBytes();
  if (!Platform().CreateFolder(kept->substr(0, kept->rfind('\\')))) return;
  if (Platform().ReplaceWholeFile(*kept, bytes)) keptCopy_ = *kept;
}

void TForm1::PackKinds() { kanpyon::PackKinds(SysDat); }

}  // namespace kanpyon
