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

}  // namespace

void MenuBitmaps::Use(TImageList* list) {
  const std::uint64_t version = list ? list->Version() : 0;
  const std::size_t count = list ? static_cast<std::size_t>(list->Count()) : 0;
  if (list != list_ || version != version_ || count < slots_.size()) {
    slots_.clear();
    held_ = 0;
    blank_.Reset();
    list_ = list;
    version_ = version;
  }
}

bool MenuBitmaps::Has(int index) const { return list_ && index >= 0 && index < list_->Count(); }

SIZE MenuBitmaps::ImageSize() const { return list_ ? SIZE{list_->Width(), list_->Height()} : SIZE{0, 0}; }

HBITMAP MenuBitmaps::Bitmap(int index) {
  if (!Has(index)) return nullptr;
  const auto position = static_cast<std::size_t>(index);
  if (position >= slots_.size()) slots_.resize(static_cast<std::size_t>(list_->Count()));
  Slot& slot = slots_[position];
  if (!slot.bitmap) {
    // A pending image is a blank cell until its picture comes; no bitmap is kept for it.
    if (list_->Pending(index)) return nullptr;
    const Pixels& picture = list_->Image(index);
    if (picture.Empty()) return nullptr;
    slot.bitmap = MakeBitmap(picture);
    if (!slot.bitmap) return nullptr;
    ++made_;
    ++held_;
  }
  slot.used = ++clock_;
  return slot.bitmap.Get();
}

void MenuBitmaps::Trim(const std::unordered_set<int>& shown) {
  if (held_ <= Kept) return;
  std::vector<std::size_t> spare;
  for (std::size_t position = 0; position < slots_.size(); ++position) {
    if (slots_[position].bitmap && !shown.contains(static_cast<int>(position))) spare.push_back(position);
  }
  const std::size_t excess = std::min(held_ - Kept, spare.size());
  std::nth_element(spare.begin(), spare.begin() + static_cast<std::ptrdiff_t>(excess), spare.end(),
                   [this](std::size_t a, std::size_t b) { return slots_[a].used < slots_[b].used; });
  for (std::size_t i = 0; i < excess; ++i) slots_[spare[i]].bitmap.Reset();
  held_ -= excess;
}

HBITMAP MenuBitmaps::Blank() {
  if (!list_) return nullptr;
  if (!blank_) blank_ = MakeBitmap(Pixels(list_->Width(), list_->Height(), 0));
  return blank_.Get();
}

}  // namespace kanpyon::win32
