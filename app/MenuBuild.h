// A build: the trees listed anew into the entry model, then the menu's entries made from it.
// The user folder's entries stand at the top of the menu, the Favorites', the Desktop's and each
// added folder's in their sub-menus; each folder entry with entries of its own is a sub-menu, every other entry
// an item to choose.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/ExtensionImages.h"
#include "app/entries/EntryModel.h"
#include "platform/Platform.h"
#include "ui/MenuItem.h"

namespace kanpyon {

class ProgramSettings;
class TFolderWatch;
class TMenuIcons;
class TrayMenu;

class MenuBuild {
 public:
  // `choose` runs for an entry's item the user chooses, with the entry's key.
  MenuBuild(platform::Platform& platform, const ProgramSettings& settings, EntryModel& entries, TrayMenu& menu,
            TMenuIcons& icons, TFolderWatch& watch, std::function<void(EntryKey)> choose);
  MenuBuild(const MenuBuild&) = delete;
  MenuBuild& operator=(const MenuBuild&) = delete;

  // The Favorites and Desktop folders (each ending in a backslash) are known: builds run from
  // now on. Until then a build does nothing.
  void Start(std::string favorites, std::string desktop);
  bool Started() const { return started_; }

  // Lists the shown trees with this user folder ("" for none) and makes the menu's entries anew.
  // One asked for while a build runs (a message handled while the build looks for a close) runs
  // after it, as after a change; so does a build cut short by a close, should the close be
  // refused.
  void Rebuild(const std::string& userFolder);

  std::string FavoritesFolder;
  std::string DesktopFolder;
  // The last build's images shared by extension.
  ExtensionImages Extensions;
  // Runs for a folder chosen in 「フォルダ削除」, with its place among the added folders.
  std::function<void(std::size_t)> OnRemoveAddedFolder;

 private:
  class Items;

  // Each added folder's sub-menu, in their order, and the list of 「フォルダ削除」.
  std::vector<TMenuItem*> AddFolderRoots();
  // The name an added folder's sub-menu shows: Explorer's, asked once while the folder is there;
  // the last part of its path until then.
  const std::string& CaptionOf(const std::string& folder);

  platform::Platform& platform_;
  const ProgramSettings& settings_;
  EntryModel& entries_;
  TrayMenu& menu_;
  TMenuIcons& icons_;
  TFolderWatch& watch_;
  std::function<void(EntryKey)> choose_;
  bool started_ = false;
  bool running_ = false;
  bool askedAgain_ = false;
  std::map<std::string, std::string> captions_;  // the shell's, by path
  std::map<std::string, std::string> fallbacks_;  // the last part of the path, for one not there
};

}  // namespace kanpyon
