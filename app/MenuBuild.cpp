#include "app/MenuBuild.h"

#include <memory>
#include <utility>

#include "app/FolderWatch.h"
#include "app/MenuIcons.h"
#include "app/MenuImages.h"
#include "app/TrayMenu.h"
#include "settings/ProgramSettings.h"

namespace kanpyon {

MenuBuild::MenuBuild(const ProgramSettings& settings, EntryModel& entries, TrayMenu& menu, TMenuIcons& icons,
                     TFolderWatch& watch, std::function<void(EntryKey)> choose)
    : settings_(settings),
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
  const DisplaySettings& display = settings_.Display;
  const std::string favorites = display.ShowFavorites ? FavoritesFolder : std::string();
  const std::string desktop = display.ShowDesktop ? DesktopFolder : std::string();
  watch_.Building({favorites, desktop, userFolder});
  icons_.BeginBuild();
  menu_.ClearEntries();
  Extensions.Clear();
  menu_.ShowSections(display.ShowFavorites, display.ShowDesktop);

  std::vector<RootFolder> roots;
  if (display.ShowFavorites) roots.push_back({RootKind::Favorites, FavoritesFolder, false});
  if (display.ShowDesktop) roots.push_back({RootKind::Desktop, DesktopFolder, false});
  roots.push_back({RootKind::UserFolder, userFolder, !display.AllFiles});
  MenuImages images(icons_, Extensions);
  entries_.Rebuild(std::move(roots), FileFilter(display), images);
  icons_.EndBuild();

  for (std::size_t root = 0; root < entries_.Roots().size(); ++root) {
    const RootKind kind = entries_.Roots()[root].kind;
    TMenuItem* parent = kind == RootKind::Favorites ? menu_.Favorites
                        : kind == RootKind::Desktop ? menu_.Desktop
                                                    : nullptr;
    AddItems(entries_.TopOf(static_cast<RootIndex>(root)), parent);
  }
  menu_.ShowCount(entries_.Count());
}

// A null parent is the top level, where the entries go before the fixed items.
void MenuBuild::AddItems(std::span<const Entry> entries, TMenuItem* parent) {
  // The column breaks are the level's layout on the monitor it opens on (TrayMenu::LayOutLevel).
  int position = 0;
  for (const Entry& entry : entries) {
    auto item = std::make_unique<TMenuItem>(entry.caption, entry.key);
    item->Entry = true;
    item->ImageIndex = entry.image;
    TMenuItem& placed = parent ? parent->Add(std::move(item)) : menu_.Popup.Items().Insert(position++, std::move(item));
    if (entry.kind == EntryKind::Folder) AddItems(entries_.EntriesIn(entry), &placed);
    // Only `this` is captured, so no item's handler needs memory of its own.
    if (entry.kind != EntryKind::Folder || placed.Count() == 0) {
      placed.OnClick = [this](TMenuItem& chosen) { choose_(chosen.Tag); };
    }
  }
}

}  // namespace kanpyon
