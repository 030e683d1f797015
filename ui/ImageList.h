// The menu's image list: fixed-size images by index. An image may be added pending, its picture
// given later, so a build can hand out indices at once while the pictures are fetched elsewhere.
// Pictures are shared, never changed once made, so a later build can take one again without
// copying it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Pixels.h"
#include "ui/Component.h"

namespace kanpyon {

class TImageList : public TComponent {
 public:
  TImageList(TComponent* owner, int width, int height)
      : TComponent(owner), width_(width), height_(height), blank_(width, height, 0) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Count() const { return static_cast<int>(images_.size()); }

  // Appends a picture, centred on a transparent image of the list's size (or cut to it).
  // Returns the new index.
  int Add(const Pixels& picture);
  // Appends a picture this list made (Picture), shared as it is; one of another size is fitted
  // as above. Returns the new index.
  int Add(std::shared_ptr<const Pixels> picture);
  // Appends an image whose picture comes later (Fill); until then it is transparent. Returns
  // the new index.
  int AddPending();
  // Gives a pending image its picture, fitted as Add fits it, and then tells OnFilled. An index
  // that holds no pending image is left alone (false).
  bool Fill(int index, const Pixels& picture);
  bool Pending(int index) const;
  // Removes the image at index; later images move down.
  void Delete(int index);

  // The image at index; a pending one is transparent.
  const Pixels& Image(int index) const;
  // The picture at index to share, fitted to the list's size; null while pending.
  std::shared_ptr<const Pixels> Picture(int index) const;

  // A view shows these images now: the pending ones among them go to OnWanted, in this order,
  // so that their pictures can come first.
  void Want(const std::vector<int>& indices);

  // Changes whenever an index may have come to mean another picture (every Delete), so a view
  // that caches per index knows when to start again.
  std::uint64_t Version() const { return version_; }

  std::function<void(const std::vector<int>& indices)> OnWanted;
  // After Fill, with the index: a view that shows the image draws it again.
  std::function<void(int index)> OnFilled;

 private:
  Pixels Fit(const Pixels& picture) const;

  int width_;
  int height_;
  Pixels blank_;  // what every pending image shows
  std::vector<std::shared_ptr<const Pixels>> images_;  // null while pending
  std::uint64_t version_ = 0;
};

}  // namespace kanpyon
