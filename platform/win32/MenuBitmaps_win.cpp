#include "platform/win32/MenuBitmaps_win.h"

#include <algorithm>

#include "ui/ImageList.h"

namespace kanpyon::win32 {

namespace {

std::uint32_t Premultiplied(std::uint32_t argb) {
  const std::uint32_t a = argb >> 24;
  auto channel = [a](std::uint32_t c) { return (c * a + 127) / 255; };
  return a << 24 | channel(argb >> 16 & 0xFF) << 16 | channel(argb >> 8 & 0xFF) << 8 | channel(argb & 0xFF);
}

BitmapHandle MakeBitmap(const Pixels& picture) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;  // top-down, like Pixels
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  BitmapHandle bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap) return bitmap;
  auto* out = static_cast<std::uint32_t*>(bits);
  for (std::size_t i = 0; i < picture.argb.size(); ++i) out[i] = Premultiplied(picture.argb[i]);
  GdiFlush();
  return bitmap;
}

// The picture at size pixels square, bilinear on premultiplied colour so that transparent edges
// do not darken.
Pixels Resampled(const Pixels& picture, int size) {
  Pixels out(size, size, 0);
  if (picture.Empty() || size <= 0) return out;
  auto premultiplied = [&](int x, int y, int shift) {
    const std::uint32_t argb = picture.argb[static_cast<std::size_t>(y * picture.width + x)];
    const double a = (argb >> 24) / 255.0;
    return shift == 24 ? a * 255.0 : a * ((argb >> shift) & 0xFF);
  };
  for (int y = 0; y < size; ++y) {
    const double sy = std::max(0.0, (y + 0.5) * picture.height / size - 0.5);
    const int y0 = std::min(static_cast<int>(sy), picture.height - 1);
    const int y1 = std::min(y0 + 1, picture.height - 1);
    const double fy = sy - y0;
    for (int x = 0; x < size; ++x) {
      const double sx = std::max(0.0, (x + 0.5) * picture.width / size - 0.5);
      const int x0 = std::min(static_cast<int>(sx), picture.width - 1);
      const int x1 = std::min(x0 + 1, picture.width - 1);
      const double fx = sx - x0;
      double channel[4];
      const int shifts[4] = {24, 16, 8, 0};
      for (int c = 0; c < 4; ++c) {
        const int shift = shifts[c];
        const double top = premultiplied(x0, y0, shift) * (1 - fx) + premultiplied(x1, y0, shift) * fx;
        const double bottom = premultiplied(x0, y1, shift) * (1 - fx) + premultiplied(x1, y1, shift) * fx;
        channel[c] = top * (1 - fy) + bottom * fy;
      }
      const double a = channel[0];
      std::uint32_t argb = static_cast<std::uint32_t>(a + 0.5) << 24;
      if (a > 0) {
        for (int c = 1; c < 4; ++c) {
          const auto value = static_cast<std::uint32_t>(std::min(255.0, channel[c] * 255.0 / a + 0.5));
          argb |= value << shifts[c];
        }
      }
      out.argb[static_cast<std::size_t>(y * size + x)] = argb;
    }
  }
  return out;
}

}  // namespace

void MenuBitmaps::Use(TImageList* list) {
  const std::uint64_t version = list ? list->Version() : 0;
  const std::size_t count = list ? static_cast<std::size_t>(list->Count()) : 0;
  bool shrunk = false;
  for (const auto& [size, slots] : slots_) shrunk = shrunk || count < slots.size();
  if (list != list_ || version != version_ || shrunk) {
    slots_.clear();
    held_ = 0;
    blanks_.clear();
    list_ = list;
    version_ = version;
  }
}

bool MenuBitmaps::Has(int index) const { return list_ && index >= 0 && index < list_->Count(); }

SIZE MenuBitmaps::ImageSize() const { return list_ ? SIZE{list_->Width(), list_->Height()} : SIZE{0, 0}; }

HBITMAP MenuBitmaps::Bitmap(int index) { return list_ ? Bitmap(index, list_->Width()) : nullptr; }

HBITMAP MenuBitmaps::Bitmap(int index, int size) {
  // A pending image is a blank cell until its picture comes; no bitmap is kept for it.
  if (!Has(index) || list_->Pending(index)) return nullptr;
  std::vector<Slot>& slots = slots_[size];
  const auto position = static_cast<std::size_t>(index);
  if (position >= slots.size()) slots.resize(static_cast<std::size_t>(list_->Count()));
  Slot& slot = slots[position];
  if (!slot.bitmap) {
    const Pixels& picture = list_->Image(index);
    if (picture.Empty()) return nullptr;
    slot.bitmap = MakeBitmap(size == list_->Width() ? picture : Resampled(picture, size));
    if (!slot.bitmap) return nullptr;
    ++made_;
    ++held_;
  }
  slot.used = ++clock_;
  return slot.bitmap.Get();
}

void MenuBitmaps::Trim(const std::set<Shown>& shown) {
  if (held_ <= Kept) return;
  std::vector<Slot*> spare;
  for (auto& [size, slots] : slots_) {
    for (std::size_t position = 0; position < slots.size(); ++position) {
      if (slots[position].bitmap && !shown.contains(Shown{static_cast<int>(position), size})) {
        spare.push_back(&slots[position]);
      }
    }
  }
  const std::size_t excess = std::min(held_ - Kept, spare.size());
  std::nth_element(spare.begin(), spare.begin() + static_cast<std::ptrdiff_t>(excess), spare.end(),
                   [](const Slot* a, const Slot* b) { return a->used < b->used; });
  for (std::size_t i = 0; i < excess; ++i) spare[i]->bitmap.Reset();
  held_ -= excess;
}

HBITMAP MenuBitmaps::Blank() { return list_ ? Blank(list_->Width()) : nullptr; }

HBITMAP MenuBitmaps::Blank(int size) {
  if (!list_) return nullptr;
  BitmapHandle& blank = blanks_[size];
  if (!blank) blank = MakeBitmap(Pixels(size, size, 0));
  return blank.Get();
}

}  // namespace kanpyon::win32
