// Each entry's image as the menu shows it: a folder the folder image, a file without an icon of
// its own the one its extension shares in this build, any other the shell's icon fetched for it.
#pragma once

#include "app/ExtensionImages.h"
#include "app/MenuIcons.h"
#include "app/entries/EntryModel.h"

namespace kanpyon {

class MenuImages : public EntryBuildSink {
 public:
  MenuImages(TMenuIcons& icons, ExtensionImages& extensions) : icons_(icons), extensions_(extensions) {}

  // Sets the entry's image and ownIcon.
  void Found(const RootFolder& root, Entry& entry, const FileStamp& stamp) override;

 private:
  TMenuIcons& icons_;
  ExtensionImages& extensions_;
};

}  // namespace kanpyon
