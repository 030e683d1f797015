#include "app/EntryActions.h"

#include <utility>

#include "app/MenuIcons.h"
#include "app/MainForm.h"
#include "ui/Bitmap.h"
#include "ui/Errors.h"
#include "ui/Icon.h"
#include "ui/Texts.h"

namespace kanpyon {

void DrawFileIcon(platform::Platform& platform, TBitmap& Bitmap, std::unique_ptr<platform::Icon> icon) {
  const int size = platform.LargeIconSize();
  // A bare icon handle has no size of its own, so the bitmap takes the system's large-icon size,
  // also when the shell gave no icon (a new bitmap then stays white).
  const TIcon drawn(std::move(icon), size);
  Bitmap.SetWidth(size);
  Bitmap.SetHeight(size);
  Bitmap.Draw(0, 0, drawn);
}

bool GetFileIcon(platform::Platform& platform, TBitmap& Bitmap, std::string Path, platform::IconSource source) {
  std::vector<platform::IconQuery> query;
  query.push_back({std::move(Path), source});
  auto icons = platform.ShellFileIcons(std::move(query), platform::IconSize::Large);
  if (!icons) return false;
  DrawFileIcon(platform, Bitmap, icons->empty() ? nullptr : std::move(icons->front()));
  return true;
}

void CopyBitmapToClipboard(platform::Platform& platform, const TBitmap& Bitmap) {
  switch (platform.SetClipboardBitmap(Bitmap.Picture())) {
    case platform::ClipboardResult::Ok:
      return;
    case platform::ClipboardResult::Busy:
      throw EClipboardError(text::ClipboardBusy);
    case platform::ClipboardResult::TooLarge:
      throw EOutOfResources(text::BitmapTooLarge);
  }
}

void ActivateEntry(platform::Platform& platform, const std::vector<TPopRec>* PopList, int position, bool openMode) {
  if (!PopList || position < 0 || position >= static_cast<int>(PopList->size())) return;
  const TPopRec& entry = (*PopList)[static_cast<std::size_t>(position)];
  if (openMode) {
    platform.ShellOpen(entry.Path);
    return;
  }
  // The entry may be gone once the icon is there (a rebuild may run meanwhile): its path goes as
  // a copy.
  TBitmap bitmap;
  if (GetFileIcon(platform, bitmap, entry.Path, IconSourceOf(entry))) CopyBitmapToClipboard(platform, bitmap);
}

void TForm1::ItemClick(TMenuItem& sender) { ActivateEntry(platform_, PopList.get(), sender.Tag, PopEXEC->Checked); }

std::string TForm1::EntryPathOf(const TMenuItem& item) const {
  // Only entries are marked so: the count item's Tag is a number, not a position.
  if (!item.Entry || !PopList || item.Tag < 0 || item.Tag >= static_cast<int>(PopList->size())) return {};
  return (*PopList)[static_cast<std::size_t>(item.Tag)].Path;
}

}  // namespace kanpyon
