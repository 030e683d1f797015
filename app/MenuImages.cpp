#include "app/MenuImages.h"

#include "app/TrayMenu.h"

namespace kanpyon {

void MenuImages::Found(const RootFolder& root, Entry& entry, const FileStamp& stamp) {
  if (entry.kind == EntryKind::Folder) {
    entry.ownIcon = false;
    entry.image = FolderImage;
    return;
  }
  // EXE, URL and LNK files usually have icons of their own, so only other files share.
  const int shared = entry.kind == EntryKind::Other ? extensions_.Search(entry.ext) : -1;
  if (shared != -1) {
    entry.ownIcon = false;
    entry.image = shared;
    return;
  }
  // The user folder's entries stand at the top level, the other roots' one sub-menu down.
  const int menuDepth = entry.depth + (root.kind == RootKind::UserFolder ? 0 : 1);
  entry.image = icons_.Add(entry, menuDepth, stamp);
  extensions_.Add(entry.ext, entry.image);
  entry.ownIcon = true;
}

}  // namespace kanpyon
