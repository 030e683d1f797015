// The tray menu: its fixed items by role, the image list its items draw from, and the room at
// the top and in the Favorites and Desktop sub-menus where a build puts the entries' items.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "ui/ImageList.h"
#include "ui/MenuItem.h"

namespace kanpyon {

// The images every build keeps at the front of the list, and the folders' one among them.
constexpr int BaseImageCount = 12;
constexpr int FolderImage = 11;

class TrayMenu {
 public:
  // The menu and its image list, sized for the system's small icons; empty until Load.
  TrayMenu(TComponent* owner, platform::Platform& platform);
  TrayMenu(const TrayMenu&) = delete;
  TrayMenu& operator=(const TrayMenu&) = delete;

  // The fixed items, in their stored state, and the base images.
  void Load();

  // The entries' items go, the added folders' sub-menus with them; the fixed items and the base
  // images stay.
  void ClearEntries();
  // A sub-menu for an added folder, after the Desktop's and those added before it, before the
  // line that ends them (shown while any is there).
  TMenuItem& AddFolderRoot(const std::string& caption);
  // The 「フォルダ削除」 sub-menu lists these names; it is disabled while there are none.
  void ListAddedFolders(const std::vector<std::string>& captions);
  // The Favorites and Desktop sub-menus, each with its line, shown or hidden.
  void ShowSections(bool favorites, bool desktop);
  // The count of the last build's entries ("最大項目" above 1000, and for a build cut short).
  void ShowCount(std::size_t entries, bool cut);
  // The column breaks of a level about to show on a monitor; the top level's rows per column
  // become MaxRows.
  void LayOutLevel(TMenuItem& level, const platform::Monitor& monitor);

  TPopupMenu Popup;
  TImageList Images;
  int MaxRows = 0;

  // ---- The fixed items (owned by the menu's tree), from the top ----
  TMenuItem* UserFolderLine = nullptr;  // below the user folder's entries
  TMenuItem* Favorites = nullptr;
  TMenuItem* FavoritesLine = nullptr;
  TMenuItem* Desktop = nullptr;
  TMenuItem* DesktopLine = nullptr;
  TMenuItem* MenuSettings = nullptr;
  TMenuItem* SelectFiles = nullptr;
  TMenuItem* UpdateMenu = nullptr;
  TMenuItem* ChooseFolderLine = nullptr;
  TMenuItem* ChooseFolder = nullptr;
  TMenuItem* RemoveFolder = nullptr;
  TMenuItem* AddFolderLine = nullptr;
  TMenuItem* AddFolder = nullptr;
  TMenuItem* RemoveAddedFolder = nullptr;  // one item for each added folder, by position
  TMenuItem* StartWithWindowsLine = nullptr;
  TMenuItem* Behaviour = nullptr;
  TMenuItem* StartWithWindows = nullptr;
  TMenuItem* Functions = nullptr;
  TMenuItem* OpenMode = nullptr;
  TMenuItem* IconMode = nullptr;
  TMenuItem* IconSheet = nullptr;
  TMenuItem* Information = nullptr;
  TMenuItem* Version = nullptr;
  TMenuItem* Author = nullptr;
  TMenuItem* Date = nullptr;
  TMenuItem* Count = nullptr;
  TMenuItem* ExitLine = nullptr;
  TMenuItem* Exit = nullptr;

 private:
  platform::Platform& platform_;
  int addedRoots_ = 0;  // the added folders' sub-menus the last build made
  bool desktopShown_ = false;
};

}  // namespace kanpyon
