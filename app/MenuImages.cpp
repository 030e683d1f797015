#include "app/MenuImages.h"

#include "app/TrayMenu.h"

namespace kanpyon {

int MenuImages::ImageFor(const RootFolder& root, Entry& entry, const FileStamp& stamp) {
  if (entry.kind == EntryKind::Folder) {
    entry.ownIcon = false;
    return FolderImage;
  }
  // EXE, URL and LNK files usually have icons of their own, so only other files share.
  const int shared = entry.kind == EntryKind::Other ? extensions_.Search(entry.ext) : -1;
  if (shared != -1) {
    entry.ownIcon = false;
    return shared;
  }
  // The user folder's entries stand at the top level, the other roots' one sub-menu down.
  const int menuDepth = entry.depth + (root.kind == RootKind::UserFolder ? 0 : 1);
  const int image = icons_.Add(entry, menuDepth, stamp);
  extensions_.Add(entry.ext, image);
  entry.ownIcon = true;
  return image;
}

}  // namespace kanpyon
