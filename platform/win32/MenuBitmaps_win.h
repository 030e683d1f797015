// One bitmap per image index of a menu's image list and size it is shown at: 32-bit DIB
// sections with premultiplied alpha, made the first time an index is drawn at a size and shared
// by every item using it. Only the most recently used, of all sizes together, are kept beyond
// those the open menus show: each is a GDI object, and a process has 10,000 of them at most (GDI
// Objects, learn.microsoft.com), which browsing a tree of thousands of programs would otherwise
// approach, after which icons, fonts and the clipboard fail silently.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "platform/win32/Handle.h"

namespace kanpyon {
class TImageList;
}

namespace kanpyon::win32 {

class MenuBitmaps {
 public:
  // How many bitmaps are kept besides those of the open menus, of all sizes together.
  static constexpr std::size_t Kept = 1000;

  // An image at one size: what a menu shows in one cell.
  struct Shown {
    int index;
    int size;
    bool operator<(const Shown& other) const {
      return size != other.size ? size < other.size : index < other.index;
    }
  };

  // Starts again when the list is another one or its indices may mean other pictures now.
  void Use(TImageList* list);
  // Whether the list in use has an image at index.
  bool Has(int index) const;
  // The size every image of the list has.
  SIZE ImageSize() const;
  // The bitmap of an image index of the list in use; null when there is no such image or its
  // picture has not come yet.
  HBITMAP Bitmap(int index);
  // A transparent bitmap of the image size, for an item whose picture has not come yet; null
  // without a list.
  HBITMAP Blank();
  // The same at another size, for a monitor of another scale than the system's: the list's
  // picture resampled to size pixels square, made once per size and index.
  HBITMAP Bitmap(int index, int size);
  HBITMAP Blank(int size);
  // Destroys the least recently used bitmaps beyond Kept, whatever their size; those in `shown`
  // stay (their menus are open), whatever their number.
  void Trim(const std::set<Shown>& shown);
  int Made() const { return made_; }
  // The bitmaps held right now, of every size, the blank ones aside.
  std::size_t Held() const { return held_; }

 private:
  struct Slot {
    BitmapHandle bitmap;
    std::uint64_t used = 0;  // when it was last asked for
  };

  TImageList* list_ = nullptr;
  std::uint64_t version_ = 0;
  std::map<int, std::vector<Slot>> slots_;  // by size, then by index
  std::map<int, BitmapHandle> blanks_;      // by size
  std::uint64_t clock_ = 0;
  std::size_t held_ = 0;
  int made_ = 0;
};

}  // namespace kanpyon::win32
