// One bitmap per image index of a menu's image list: 32-bit DIB sections with premultiplied
// alpha, made the first time an index is drawn and shared by every item using it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <vector>

#include "platform/win32/Handle.h"

namespace kanpyon {
class TImageList;
}

namespace kanpyon::win32 {

class MenuBitmaps {
 public:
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
  int Made() const { return made_; }

 private:
  TImageList* list_ = nullptr;
  std::uint64_t version_ = 0;
  std::vector<BitmapHandle> bitmaps_;
  BitmapHandle blank_;
  std::map<int, std::vector<BitmapHandle>> resized_;  // by size other than the list's
  std::map<int, BitmapHandle> resized_blanks_;
  int made_ = 0;
};

}  // namespace kanpyon::win32
