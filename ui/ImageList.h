// The menu's image list: fixed-size images by index. An image may be added as pixels or as a
// loader that runs the first time the image is needed, so a build can hand out indices without
// paying for pictures nobody looks at.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/Pixels.h"
#include "ui/Component.h"

namespace kanpyon {

class TImageList : public TComponent {
 public:
  using Loader = std::function<Pixels()>;

  TImageList(TComponent* owner, int width, int height) : TComponent(owner), width_(width), height_(height) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Count() const { return static_cast<int>(images_.size()); }

  // Appends a picture, centred on a transparent image of the list's size (or cut to it).
  // Returns the new index.
  int Add(const Pixels& picture);
  // Appends an image whose picture the loader gives on first use. Returns the new index.
  int AddDeferred(Loader loader);
  // Removes the image at index; later images move down.
  void Delete(int index);

  // The image at index, loaded now if it was deferred.
  const Pixels& Image(int index);

  // Changes whenever an index may have come to mean another picture (every Delete), so a view
  // that caches per index knows when to start again.
  std::uint64_t Version() const { return version_; }

 private:
  struct Entry {
    std::optional<Pixels> pixels;
    Loader loader;
  };
  Pixels Fit(const Pixels& picture) const;

  int width_;
  int height_;
  std::vector<Entry> images_;
  std::uint64_t version_ = 0;
};

}  // namespace kanpyon
