// A build: the trees listed anew into the entry model, then the menu's entries made from it.
// The user folder's entries stand at the top of the menu, the Favorites' and the Desktop's in
// their sub-menus; each folder entry with entries of its own is a sub-menu, every other entry
// an item to choose.
#pragma once

#include <functional>
#include <string>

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
  MenuBuild(const ProgramSettings& settings, EntryModel& entries, TrayMenu& menu, TMenuIcons& icons,
            TFolderWatch& watch, std::function<void(EntryKey)> choose);
  MenuBuild(const MenuBuild&) = delete;
  MenuBuild& operator=(const MenuBuild&) = delete;

  // The Favorites and Desktop folders (each ending in a backslash) are known: builds run from
  // now on. Until then a build does nothing.
  void Start(std::string favorites, std::string desktop);
  bool Started() const { return started_; }

  // Lists the shown trees with this user folder ("" for none) and makes the menu's entries anew.
  void Rebuild(const std::string& userFolder);

  std::string FavoritesFolder;
  std::string DesktopFolder;
  // The last build's images shared by extension.
  ExtensionImages Extensions;

 private:
  class Items;

  const ProgramSettings& settings_;
  EntryModel& entries_;
  TrayMenu& menu_;
  TMenuIcons& icons_;
  TFolderWatch& watch_;
  std::function<void(EntryKey)> choose_;
  bool started_ = false;
};

}  // namespace kanpyon
