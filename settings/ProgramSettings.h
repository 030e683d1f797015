// The settings the program runs with, and their life in the settings file: read once at start,
// written at each close, kept aside when a session ends and the file refuses them. Nothing here
// knows the forms that show or change them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "settings/BehaviourSettings.h"
#include "settings/DisplaySettings.h"
#include "settings/Settings.h"

namespace kanpyon {

class ProgramSettings {
 public:
  explicit ProgramSettings(platform::Platform& platform) : platform_(platform) {}
  ProgramSettings(const ProgramSettings&) = delete;
  ProgramSettings& operator=(const ProgramSettings&) = delete;

  // The user folder ("" for none), as the menu lists it now.
  std::string UserFolder;
  DisplaySettings Display;
  // The hotkeys as written in the file ("Ctrl+Alt+K"; empty for none) and whether folders are
  // watched; each is written only where it changed, so the file keeps what the user wrote.
  settings::BehaviourSettings Behaviour;
  // The folders added to the menu, in the order added; one that is not there now stays.
  std::vector<std::string> AddedFolders;

  // Reads the settings file: a file that is there but cannot be read is said once and kept as it
  // is; a copy kept at an earlier session end is offered. The user folder is kept whether it is
  // there or not.
  void Load(const std::string& filePath);
  // The settings file; empty until Load.
  const std::string& FilePath() const { return filePath_; }

  // Writes the folder in force with the rest of the settings, and drops the kept copy once that
  // has worked. Writes nothing before Load, nor over a file that could not be read at start.
  // False, the file left as it is, when it has grown too large to be read back since (another
  // program writing into it). Throws EIniFileError, the file unchanged, when it refuses the write.
  bool Save();
  // What Save would write, into the kept copy's place, for the next start to offer: Windows ends
  // the session while the settings file refuses the save.
  void KeepForNextStart();

  // UserFolder, except while a chosen folder awaits its settings dialog: then the one in force
  // before the first such choice that is still open.
  const std::string& FolderInForce() const { return folderBeforeChoice_ ? *folderBeforeChoice_ : UserFolder; }

  // A chosen folder awaiting its settings dialog. Until the dialog is confirmed the folder in
  // force is the one kept aside: a close meanwhile writes it, and it comes back however the
  // dialog ends, also when it cannot be made. A choice made inside another one's dialog leaves
  // the outer one's folder in force.
  class FolderChoice {
   public:
    FolderChoice(ProgramSettings& settings, const std::string& chosen);
    ~FolderChoice();
    FolderChoice(const FolderChoice&) = delete;
    FolderChoice& operator=(const FolderChoice&) = delete;

    void Confirmed() { confirmed_ = true; }

   private:
    ProgramSettings& settings_;
    const std::string kept_;
    const bool outermost_;
    bool confirmed_ = false;
  };

 private:
  void OfferKeptCopy();
  void Take(const settings::FileSettings& file);
  // What a save writes.
  settings::FileSettings ToWrite() const;

  platform::Platform& platform_;
  std::string filePath_;
  // The settings file was there at start but could not be read: it is never written.
  bool fileKept_ = false;
  // A copy of the settings kept at a session end that is there, until a save has worked.
  std::optional<std::string> keptCopy_;
  const std::string* folderBeforeChoice_ = nullptr;
};

}  // namespace kanpyon
