#include "ui/ImageList.h"

#include <stdexcept>

namespace kanpyon {

Pixels TImageList::Fit(const Pixels& picture) const {
  if (picture.width == width_ && picture.height == height_) return picture;
  Pixels fitted(width_, height_, 0);
  const int left = (width_ - picture.width) / 2;
  const int top = (height_ - picture.height) / 2;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const int tx = left + x;
      const int ty = top + y;
      if (tx >= 0 && ty >= 0 && tx < width_ && ty < height_) fitted.At(tx, ty) = picture.At(x, y);
    }
  }
  return fitted;
}

int TImageList::Add(const Pixels& picture) {
  images_.push_back(std::make_shared<const Pixels>(Fit(picture)));
  return Count() - 1;
}

int TImageList::Add(std::shared_ptr<const Pixels> picture) {
  if (!picture) throw std::invalid_argument("no picture to share");
  if (picture->width != width_ || picture->height != height_) return Add(*picture);
  images_.push_back(std::move(picture));
  return Count() - 1;
}

int TImageList::AddPending() {
  images_.emplace_back();
  return Count() - 1;
}

bool TImageList::Pending(int index) const {
  return index >= 0 && index < Count() && !images_[static_cast<std::size_t>(index)];
}

bool TImageList::Fill(int index, const Pixels& picture) {
  if (!Pending(index)) return false;
  images_[static_cast<std::size_t>(index)] = std::make_shared<const Pixels>(Fit(picture));
  if (OnFilled) OnFilled(index);
  return true;
}

void TImageList::Delete(int index) {
  if (index < 0 || index >= Count()) throw std::out_of_range("image index out of bounds");
  images_.erase(images_.begin() + index);
  ++version_;
}

const Pixels& TImageList::Image(int index) const {
  const auto& picture = images_.at(static_cast<std::size_t>(index));
  return picture ? *picture : blank_;
}

std::shared_ptr<const Pixels> TImageList::Picture(int index) const { return images_.at(static_cast<std::size_t>(index)); }

void TImageList::Want(const std::vector<int>& indices) {
  if (!OnWanted) return;
  std::vector<int> pending;
  for (const int index : indices) {
    if (Pending(index)) pending.push_back(index);
  }
  if (!pending.empty()) OnWanted(pending);
}

}  // namespace kanpyon
