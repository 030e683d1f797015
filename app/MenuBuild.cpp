#include "app/MenuBuild.h"

#include <memory>
#include <utility>
#include <vector>

#include "app/FolderWatch.h"
#include "app/MenuIcons.h"
#include "app/MenuImages.h"
#include "app/TrayMenu.h"
#include "settings/ProgramSettings.h"
#include "ui/Cp932.h"

namespace kanpyon {

// Each entry's image and item, made as the build finds the entry: the user folder's at the top
// of the menu before the fixed items, the other roots' in their sub-menus, each folder entry's
// own entries in its sub-menu. A folder with entries of its own opens its sub-menu; every other
// entry is chosen.
class MenuBuild::Items : public EntryBuildSink {
 public:
  Items(MenuBuild& build, std::vector<TMenuItem*> added)
      : build_(build), images_(build.icons_, build.Extensions), added_(std::move(added)) {}

  void Found(const RootFolder& root, Entry& entry, const FileStamp& stamp) override {
    images_.Found(root, entry, stamp);
    if (&root != root_) {
      root_ = &root;
      top_ = root.kind == RootKind::Favorites ? build_.menu_.Favorites
             : root.kind == RootKind::Desktop ? build_.menu_.Desktop
             : root.kind == RootKind::AddedFolder ? AddedRoot(root.path)
                                                  : nullptr;
      position_ = 0;
    }
    auto item = std::make_unique<TMenuItem>(entry.caption, entry.key);
    item->Entry = true;
    item->ImageIndex = entry.image;
    // Only the build is captured, so no item's handler needs memory of its own.
    MenuBuild* build = &build_;
    item->OnClick = [build](TMenuItem& chosen) { build->choose_(chosen.Tag); };
    TMenuItem* parent = entry.depth == 0 ? top_ : folders_[static_cast<std::size_t>(entry.depth - 1)];
    // A folder that holds entries opens them instead of being chosen.
    if (entry.depth > 0 && parent->OnClick) parent->OnClick = nullptr;
    TMenuItem& placed =
        parent ? parent->Add(std::move(item)) : build_.menu_.Popup.Items().Insert(position_++, std::move(item));
    if (entry.kind != EntryKind::Folder) return;
    folders_.resize(static_cast<std::size_t>(entry.depth) + 1);
    folders_.back() = &placed;
  }

 private:
  TMenuItem* AddedRoot(const std::string& path) const {
    const auto& folders = build_.settings_.AddedFolders;
    for (std::size_t i = 0; i < folders.size() && i < added_.size(); ++i) {
      if (folders[i] == path) return added_[i];
    }
    return nullptr;
  }

  MenuBuild& build_;
  MenuImages images_;
  const std::vector<TMenuItem*> added_;  // the added folders' sub-menus, in their order
  const RootFolder* root_ = nullptr;
  TMenuItem* top_ = nullptr;         // where the root's top entries go; null for the menu's top level
  int position_ = 0;                 // the next place at the menu's top level
  std::vector<TMenuItem*> folders_;  // the folder items above the entry, by depth
};

MenuBuild::MenuBuild(platform::Platform& platform, const ProgramSettings& settings, EntryModel& entries,
                     TrayMenu& menu, TMenuIcons& icons, TFolderWatch& watch, std::function<void(EntryKey)> choose)
    : platform_(platform),
      settings_(settings),
      entries_(entries),
      menu_(menu),
      icons_(icons),
      watch_(watch),
      choose_(std::move(choose)) {}

void MenuBuild::Start(std::string favorites, std::string desktop) {
  FavoritesFolder = std::move(favorites);
  DesktopFolder = std::move(desktop);
  started_ = true;
}

void MenuBuild::Rebuild(const std::string& userFolder) {
  if (!started_) return;
  if (running_) {
    askedAgain_ = true;
    return;
  }
  struct Running {
    explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
    ~Running() { flag_ = false; }
    bool& flag_;
  } running(running_);
  const DisplaySettings& display = settings_.Display;
  const std::string favorites = display.ShowFavorites ? FavoritesFolder : std::string();
  const std::string desktop = display.ShowDesktop ? DesktopFolder : std::string();
  std::vector<std::string> watched{favorites, desktop, userFolder};
  watched.insert(watched.end(), settings_.AddedFolders.begin(), settings_.AddedFolders.end());
  // Not watched, nothing is seen: メニュー更新 reads the folders again.
  watch_.Building(settings_.Behaviour.watchFolders ? watched : std::vector<std::string>());
  icons_.BeginBuild();
  menu_.ClearEntries();
  Extensions.Clear();
  menu_.ShowSections(display.ShowFavorites, display.ShowDesktop);

  std::vector<RootFolder> roots;
  if (display.ShowFavorites) roots.push_back({RootKind::Favorites, FavoritesFolder, false});
  if (display.ShowDesktop) roots.push_back({RootKind::Desktop, DesktopFolder, false});
  roots.push_back({RootKind::UserFolder, userFolder, !display.AllFiles});
  for (const std::string& added : settings_.AddedFolders) roots.push_back({RootKind::AddedFolder, added, false});
  const std::vector<TMenuItem*> added = AddFolderRoots();
  Items items(*this, added);
  entries_.Rebuild(std::move(roots), FileFilter(display), items);
  icons_.EndBuild();
  // One that is not there stays in the menu, unavailable, until it is.
  for (const Root& root : entries_.Roots()) {
    if (root.kind != RootKind::AddedFolder) continue;
    for (std::size_t i = 0; i < added.size(); ++i) {
      if (settings_.AddedFolders[i] == root.path) added[i]->Enabled = root.block != NoBlock;
    }
  }
  menu_.ShowCount(entries_.Count(), entries_.End() != BuildEnd::Whole);
  if (std::exchange(askedAgain_, false) || entries_.End() == BuildEnd::Closing) watch_.BuildAgain();
}

std::vector<TMenuItem*> MenuBuild::AddFolderRoots() {
  std::vector<TMenuItem*> roots;
  std::vector<std::string> captions;
  for (const std::string& folder : settings_.AddedFolders) {
    captions.push_back(CaptionOf(folder));
    roots.push_back(&menu_.AddFolderRoot(captions.back()));
  }
  menu_.ListAddedFolders(captions);
  for (int i = 0; i < menu_.RemoveAddedFolder->Count(); ++i) {
    // The removal builds the menu anew, which frees this very item: nothing of it is used after.
    menu_.RemoveAddedFolder->Items(i).OnClick = [this, i](TMenuItem&) {
      if (OnRemoveAddedFolder) OnRemoveAddedFolder(static_cast<std::size_t>(i));
    };
  }
  return roots;
}

const std::string& MenuBuild::CaptionOf(const std::string& folder) {
  if (const auto known = captions_.find(folder); known != captions_.end()) return known->second;
  if (auto name = platform_.FolderDisplayName(folder)) return captions_[folder] = std::move(*name);
  std::string_view last = folder;
  if (cp932::EndsWithBackslash(last)) last.remove_suffix(1);
  const std::size_t slash = cp932::LastBackslash(last);
  return fallbacks_[folder] = std::string(slash == std::string_view::npos ? last : last.substr(slash + 1));
}

}  // namespace kanpyon
