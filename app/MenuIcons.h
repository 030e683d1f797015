// The menu's shell icons. A build gives every entry that brings an icon a pending image at once,
// so indices, ownIcon, the extensions' images and the image count are those of a build that
// fetched them all, and hands the images to the platform's icon loader, which fetches them away
// from the UI thread: the top level first, then each deeper level, whatever a menu shows while it
// opens ahead of all. The pictures land in the image list as they arrive; those of an earlier
// build are dropped.
// Each file that brings an icon keeps its picture from build to build while it stays as it was,
// so a build after a change fetches only what changed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/entries/Entry.h"
#include "platform/Platform.h"
#include "ui/ImageList.h"

namespace kanpyon {

// Programs, shortcuts and internet shortcuts show their own icons; every other entry the
// shell's icon for its name.
platform::IconSource IconSourceOf(const Entry& entry);

class TMenuIcons : private platform::IconSink {
 public:
  TMenuIcons(platform::Platform& platform, TImageList& images);
  ~TMenuIcons() override;
  TMenuIcons(const TMenuIcons&) = delete;
  TMenuIcons& operator=(const TMenuIcons&) = delete;

  // A build begins, before the images of the last one are deleted: the pictures fetched for it
  // are taken from the image list (shared, not copied), the loader drops what it has pending,
  // and whatever an earlier build still has on its way is ignored when it comes.
  void BeginBuild();
  // An image for the entry's small icon; `depth` counts the sub-menus above its item (0 at the
  // top level). The picture the last build fetched for the same file (path, size and last
  // write unchanged) is there at once; otherwise the image is pending. Returns its index.
  int Add(const Entry& entry, int depth, const FileStamp& stamp);
  // The build is complete: its pending images go to the loader, shallower ones first, each
  // level in the order its images were added; the pictures of files it did not list are dropped.
  void EndBuild();

  std::uint32_t Build() const { return build_; }

 private:
  void IconLoaded(std::uint32_t build, int image, const Pixels& pixels) override;
  void Wanted(const std::vector<int>& images);

  // A file with an icon of its own as the latest build listed it, by its path.
  struct File {
    FileStamp stamp;
    platform::IconSource source = platform::IconSource::Name;
    std::uint32_t build = 0;  // the latest build that listed it
    int image = 0;            // its image in that build
    std::shared_ptr<const Pixels> picture;  // from the build before, for that file as it was
  };

  TImageList& images_;
  std::uint32_t build_ = 0;
  std::unordered_map<std::string, File> files_;
  std::vector<std::vector<platform::IconRequest>> levels_;  // this build's requests by depth
  std::unique_ptr<platform::IconLoader> loader_;
};

}  // namespace kanpyon
