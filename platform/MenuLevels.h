// The levels of one popup menu that have been filled, kept alike by both platforms' menus: a
// level is filled the first time it opens, and every opening hands the images it shows to the
// image list, so that the level opened last has its pictures fetched first, also when it was
// filled before (opened, left for another and opened again).
#pragma once

#include <unordered_map>
#include <vector>

#include "ui/ImageList.h"

namespace kanpyon::platform {

// Level is what a platform keeps of a filled level; its `images` are the image indices it shows,
// in order (-1 for none).
template <typename Key, typename Level>
class MenuLevels {
 public:
  explicit MenuLevels(TImageList* images) : images_(images) {}

  // A level opens: fill(level) fills it the first time; its images go to the image list every
  // time.
  template <typename Fill>
  Level& Open(const Key& key, Fill&& fill) {
    const auto [found, first] = levels_.try_emplace(key);
    if (first) {
      try {
        fill(found->second);
      } catch (...) {
        levels_.erase(found);
        throw;
      }
    }
    if (images_) images_->Want(found->second.images);
    return found->second;
  }

  // The level once filled; null before.
  Level* Find(const Key& key) {
    const auto found = levels_.find(key);
    return found == levels_.end() ? nullptr : &found->second;
  }
  const Level* Find(const Key& key) const { return const_cast<MenuLevels*>(this)->Find(key); }

  auto begin() { return levels_.begin(); }
  auto end() { return levels_.end(); }
  auto begin() const { return levels_.begin(); }
  auto end() const { return levels_.end(); }

 private:
  TImageList* images_;
  std::unordered_map<Key, Level> levels_;
};

}  // namespace kanpyon::platform
