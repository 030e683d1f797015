// The dynamic part of the tray menu: removed and built again as a whole, and laid out for the
// monitor each level opens on.
#include <string>

#include "app/ColumnFit.h"
#include "app/DisplayScale.h"
#include "app/MainForm.h"
#include "ui/Texts.h"

namespace kanpyon {

namespace {

constexpr int BaseImages = 12;
constexpr std::size_t MaxCounted = 1000;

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

void TForm1::ClearMenu() {
  for (int i = ImageList1.Count() - 1; i >= BaseImages; --i) ImageList1.Delete(i);
  // At the top level only a Tag of 0 or more marks a dynamic item.
  TMenuItem& top = PopupMenu1.Items();
  for (int i = top.Count() - 1; i >= 0; --i) {
    if (top.Items(i).Tag >= 0) FreeMenuItem(top.Items(i));
  }
  FreeSubItems(*PopWeb);
  FreeSubItems(*PopDisk);
}

void TForm1::LayOutLevel(TMenuItem& level, const platform::Monitor& monitor) {
  const bool top = &level == &PopupMenu1.Items();
  const int rows = LayOutColumns(level, top, monitor, MenuImageSize(monitor.smallIconSize), platform_);
  if (top) MaxRows = rows;
}

void TForm1::RebuildMenu(const std::string& userPath) {
  // After an early end of FormCreate there is no registry to build into.
  if (!PopList || !KindList) return;
  FolderWatch.Building({SysDat.WebFile ? FavoritesPath : std::string(), SysDat.DiskFile ? DesktopPath : std::string(),
                        userPath});
  Icons.BeginBuild();
  ClearMenu();
  PopList->clear();
  KindList->clear();

  PopWeb->Visible = SysDat.WebFile;
  PopWebBar->Visible = SysDat.WebFile;
  if (SysDat.WebFile) ScanFolder(FavoritesPath, PopWeb, false);

  PopDisk->Visible = SysDat.DiskFile;
  PopDiskBar->Visible = SysDat.DiskFile;
  if (SysDat.DiskFile) ScanFolder(DesktopPath, PopDisk, false);

  ScanFolder(userPath, nullptr, !SysDat.AllFiles);
  Icons.EndBuild();

  const std::size_t count = PopList->size();
  PopCnt->Caption = count <= MaxCounted ? text::CountPrefix + std::to_string(count) + text::CountSuffix
                                        : std::string(text::CountMaximum);
}

}  // namespace kanpyon
