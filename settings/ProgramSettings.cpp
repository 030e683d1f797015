#include "settings/ProgramSettings.h"

#include "settings/KeptSettings.h"
#include "settings/Settings.h"
#include "ui/FillIn.h"
#include "ui/Texts.h"

namespace kanpyon {

// A file that is there but was not read keeps every line it holds: the defaults the program runs
// with are never written over it. Said once, now, naming the file. A user folder that is not
// there (a stick not plugged in yet, a drive that connects late at log-on) stays the user's
// choice: the build shows nothing for it until it is there.
void ProgramSettings::Load(const std::string& filePath) {
  filePath_ = filePath;
  settings::FileSettings file;
  const IniReadStatus status = settings::Load(platform_, filePath_, file);
  Take(file);
  fileKept_ = status != IniReadStatus::Read;
  if (status == IniReadStatus::Unreadable) platform_.ShowErrorBox(FillIn(text::SettingsUnreadable, filePath_));
  if (status == IniReadStatus::TooLarge) platform_.ShowErrorBox(FillIn(text::SettingsTooLarge, filePath_));
  OfferKeptCopy();
  PackExtensions(Display);
}

// Settings kept at the end of an earlier session are offered; taken or not, the copy stays until
// a save into the settings file has worked, so a program that ends before that loses nothing.
void ProgramSettings::OfferKeptCopy() {
  const auto kept = settings::KeptCopyPath(platform_, filePath_);
  if (!kept || platform_.FileAttributes(*kept) == platform::attr::Invalid) return;
  keptCopy_ = *kept;
  if (!platform_.AskYesNo(FillIn(FillIn(text::KeptSettingsQuestion, filePath_), *kept))) return;
  settings::FileSettings file;
  if (settings::Load(platform_, *kept, file) != IniReadStatus::Read) return;
  Take(file);
}

void ProgramSettings::Take(const settings::FileSettings& file) {
  UserFolder = file.userPath;
  Display = file.display;
  Behaviour = file.behaviour;
  AddedFolders = file.addedFolders;
}

settings::FileSettings ProgramSettings::ToWrite() const { return {FolderInForce(), Display, Behaviour, AddedFolders}; }

bool ProgramSettings::Save() {
  if (filePath_.empty() || fileKept_) return true;
  if (!settings::Save(platform_, filePath_, ToWrite())) return false;
  if (keptCopy_ && platform_.RemoveFile(*keptCopy_)) keptCopy_.reset();
  return true;
}

// Windows may end the program whatever it answers, so what the save would have written is kept
// for the next start: the settings file with its other lines where it can be read, else (held
// by another program now) the settings alone, over an earlier copy or in a new file.
void ProgramSettings::KeepForNextStart() {
  const auto kept = settings::KeptCopyPath(platform_, filePath_);
  if (!kept) return;
  const auto prepared = [&](const std::string& file) -> std::optional<std::string> {
    TIniFile ini = settings::Prepare(platform_, file, ToWrite());
    if (ini.ReadStatus() != IniReadStatus::Read) return std::nullopt;
    return ini.FileBytes();
  };
  std::optional<std::string> bytes = prepared(filePath_);
  if (!bytes) bytes = prepared(*kept);
  if (!bytes || !platform_.CreateFolder(kept->substr(0, kept->rfind('\\')))) return;
  if (platform_.ReplaceWholeFile(*kept, *bytes)) keptCopy_ = *kept;
}

ProgramSettings::FolderChoice::FolderChoice(ProgramSettings& settings, const std::string& chosen)
    : settings_(settings), kept_(settings.UserFolder), outermost_(!settings.folderBeforeChoice_) {
  if (outermost_) settings_.folderBeforeChoice_ = &kept_;
  settings_.UserFolder = chosen;
}

ProgramSettings::FolderChoice::~FolderChoice() {
  if (outermost_) settings_.folderBeforeChoice_ = nullptr;
  if (!confirmed_) settings_.UserFolder = kept_;
}

}  // namespace kanpyon
