#include "app/TrayMenu.h"

#include <memory>
#include <string>

#include "app/ColumnFit.h"
#include "app/DisplayScale.h"
#include "ui/Texts.h"

namespace kanpyon {

namespace {

constexpr int BaseImagesPerRow = 4;
constexpr std::size_t MaxCounted = 1000;

TMenuItem* AddItem(TMenuItem& parent, const char* name, const char* caption, int imageIndex, int tag = -1) {
  auto item = std::make_unique<TMenuItem>(caption, tag);
  item->Name = name;
  item->ImageIndex = imageIndex;
  return &parent.Add(std::move(item));
}

void SetManual(TMenuItem* item) {
  item->AutoHotkeys = TMenuAutoFlag::maManual;
  item->AutoLineReduction = TMenuAutoFlag::maManual;
}

// One image out of a strip of images of that size; what lies outside the strip stays transparent.
Pixels CutBaseImage(const Pixels& strip, int index, int size) {
  Pixels image(size, size, 0);
  const int left = (index % BaseImagesPerRow) * size;
  const int top = (index / BaseImagesPerRow) * size;
  for (int y = 0; y < size && top + y < strip.height; ++y) {
    for (int x = 0; x < size && left + x < strip.width; ++x) image.At(x, y) = strip.At(left + x, top + y);
  }
  return image;
}

// Items are freed from the last to the first, so the one asked for is found from the back.
int IndexFromBack(const TMenuItem& parent, const TMenuItem& item) {
  for (int i = parent.Count() - 1; i >= 0; --i) {
    if (&parent.Items(i) == &item) return i;
  }
  return -1;
}

// Frees the item's subtree from the last sub-item to the first, then the item itself, which
// leaves its parent.
void FreeMenuItem(TMenuItem& item) {
  for (int i = item.Count() - 1; i >= 0; --i) FreeMenuItem(item.Items(i));
  TMenuItem* parent = item.Parent();
  parent->Delete(IndexFromBack(*parent, item));
}

void FreeSubItems(TMenuItem& item) {
  for (int i = item.Count() - 1; i >= 0; --i) FreeMenuItem(item.Items(i));
}

}  // namespace

TrayMenu::TrayMenu(TComponent* owner, platform::Platform& platform)
    : Popup(owner),
      Images(owner, MenuImageSize(platform.SmallIconSize()), MenuImageSize(platform.SmallIconSize())),
      platform_(platform) {}

void TrayMenu::Load() {
  Popup.Images = &Images;
  Popup.AutoHotkeys = TMenuAutoFlag::maManual;
  Popup.OnLayout = [this](TMenuItem& level, const platform::Monitor& monitor) { LayOutLevel(level, monitor); };
  TMenuItem& top = Popup.Items();
  UserFolderLine = AddItem(top, "UserFolderLine", "-", -1);
  Favorites = AddItem(top, "Favorites", text::Favorites, 5);
  FavoritesLine = AddItem(top, "FavoritesLine", "-", -1);
  Desktop = AddItem(top, "Desktop", text::Desktop, 6);
  Desktop->Visible = false;
  DesktopLine = AddItem(top, "DesktopLine", "-", -1);
  DesktopLine->Visible = false;

  MenuSettings = AddItem(top, "MenuSettings", text::MenuSettings, 8);
  SelectFiles = AddItem(*MenuSettings, "SelectFiles", text::SelectFiles, 3);
  UpdateMenu = AddItem(*MenuSettings, "UpdateMenu", text::UpdateMenu, 2);
  ChooseFolderLine = AddItem(*MenuSettings, "ChooseFolderLine", "-", -1);
  ChooseFolder = AddItem(*MenuSettings, "ChooseFolder", text::ChooseFolder, 4);
  RemoveFolder = AddItem(*MenuSettings, "RemoveFolder", text::RemoveFolder, 7);
  AddFolderLine = AddItem(*MenuSettings, "AddFolderLine", "-", -1);
  AddFolder = AddItem(*MenuSettings, "AddFolder", text::AddFolder, 4);
  RemoveAddedFolder = AddItem(*MenuSettings, "RemoveAddedFolder", text::RemoveAddedFolder, 7);
  RemoveAddedFolder->Enabled = false;
  StartWithWindowsLine = AddItem(*MenuSettings, "StartWithWindowsLine", "-", -1);
  Behaviour = AddItem(*MenuSettings, "Behaviour", text::Behaviour, 9);
  StartWithWindows = AddItem(*MenuSettings, "StartWithWindows", text::StartWithWindows, -1);

  Functions = AddItem(top, "Functions", text::Functions, 9);
  OpenMode = AddItem(*Functions, "OpenMode", text::OpenMode, -1);
  OpenMode->Checked = true;
  IconMode = AddItem(*Functions, "IconMode", text::IconMode, -1);
  IconSheet = AddItem(*Functions, "IconSheet", text::IconSheet, 10);

  Information = AddItem(top, "Information", text::Information, 1);
  SetManual(Information);
  Version = AddItem(*Information, "Version", text::Version, 1);
  SetManual(Version);
  Author = AddItem(*Information, "Author", text::Author, 1);
  SetManual(Author);
  Date = AddItem(*Information, "Date", text::Date, 1);
  SetManual(Date);
  // Its Tag of 0, as stored, is a number and not an entry's key: only entries' items are marked.
  Count = AddItem(*Information, "Count", text::CountInitial, 1, 0);

  ExitLine = AddItem(top, "ExitLine", "-", -1);
  Exit = AddItem(top, "Exit", text::Exit, 0);
  SetManual(Exit);

  // Art drawn smaller than the list's images stands centred in them.
  const int artSize = BaseArtSize(Images.Width());
  const Pixels strip = platform_.BaseImageStrip(artSize);
  for (int index = 0; index < BaseImageCount; ++index) Images.Add(CutBaseImage(strip, index, artSize));
}

void TrayMenu::ClearEntries() {
  for (int i = Images.Count() - 1; i >= BaseImageCount; --i) Images.Delete(i);
  TMenuItem& top = Popup.Items();
  for (int i = top.Count() - 1; i >= 0; --i) {
    if (top.Items(i).Entry) FreeMenuItem(top.Items(i));
  }
  FreeSubItems(*Favorites);
  FreeSubItems(*Desktop);
  addedRoots_ = 0;
  DesktopLine->Visible = desktopShown_;
}

void TrayMenu::ShowSections(bool favorites, bool desktop) {
  Favorites->Visible = favorites;
  FavoritesLine->Visible = favorites;
  Desktop->Visible = desktop;
  desktopShown_ = desktop;
  DesktopLine->Visible = desktop || addedRoots_ > 0;
}

// Marked as an entry's item, so its caption is a name whatever it says (a folder named "-" is no
// line), and it goes with the entries; it stands for no entry of its own.
TMenuItem& TrayMenu::AddFolderRoot(const std::string& caption) {
  auto item = std::make_unique<TMenuItem>(caption, -1);
  item->Entry = true;
  item->ImageIndex = FolderImage;
  TMenuItem& top = Popup.Items();
  int line = 0;
  while (&top.Items(line) != DesktopLine) ++line;
  ++addedRoots_;
  DesktopLine->Visible = true;
  return top.Insert(line, std::move(item));
}

void TrayMenu::ListAddedFolders(const std::vector<std::string>& captions) {
  FreeSubItems(*RemoveAddedFolder);
  for (const std::string& caption : captions) {
    auto item = std::make_unique<TMenuItem>(caption, -1);
    item->Entry = true;  // a name, whatever it says
    item->ImageIndex = FolderImage;
    RemoveAddedFolder->Add(std::move(item));
  }
  RemoveAddedFolder->Enabled = !captions.empty();
}

void TrayMenu::ShowCount(std::size_t entries, bool cut) {
  Count->Caption = !cut && entries <= MaxCounted ? text::CountPrefix + std::to_string(entries) + text::CountSuffix
                                                 : std::string(text::CountMaximum);
}

void TrayMenu::LayOutLevel(TMenuItem& level, const platform::Monitor& monitor) {
  const bool top = &level == &Popup.Items();
  const int rows = LayOutColumns(level, top, monitor, MenuImageSize(monitor.smallIconSize), platform_);
  if (top) MaxRows = rows;
}

}  // namespace kanpyon
