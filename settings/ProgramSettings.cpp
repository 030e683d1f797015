#include "settings/ProgramSettings.h"

#include "settings/KeptSettings.h"
#include "settings/Settings.h"
#include "ui/FillIn.h"
#include "ui/Texts.h"

namespace kanpyon {

// A file that is there but was not read keeps every line it holds: the defaults the program runs
// with are never written over it. Said once, now, naming the file.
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
  if (!platform_.DirectoryExists(UserFolder)) UserFolder.clear();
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

void ProgramSettings::Save() {
  if (filePath_.empty() || fileKept_) return;
  settings::Save(platform_, filePath_, ToWrite());
  if (keptCopy_ && platform_.RemoveFile(*keptCopy_)) keptCopy_.reset();
}

// Windows may end the program whatever it answers, so what the save would have written is kept
// for the next start.
void ProgramSettings::KeepForNextStart() {
  const auto kept = settings::KeptCopyPath(platform_, filePath_);
  if (!kept) return;
  const std::string bytes = settings::Prepare(platform_, filePath_, ToWrite()).FileBytes();
  if (!platform_.CreateFolder(kept->substr(0, kept->rfind('\\')))) return;
  if (platform_.ReplaceWholeFile(*kept, bytes)) keptCopy_ = *kept;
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
