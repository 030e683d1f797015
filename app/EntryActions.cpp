#include "app/EntryActions.h"

#include <utility>

#include "app/MenuIcons.h"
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

void ActivateEntry(platform::Platform& platform, const Entry* entry, bool openMode) {
  if (!entry) return;
  if (openMode) {
    platform.ShellOpen(entry->path);
    return;
  }
  // The entry may be gone once the icon is there (a rebuild may run meanwhile): its path goes as
  // a copy.
  const platform::IconSource source = IconSourceOf(*entry);
  TBitmap bitmap;
  if (GetFileIcon(platform, bitmap, entry->path, source)) CopyBitmapToClipboard(platform, bitmap);
}

}  // namespace kanpyon
