#include "platform/win32/IconPixels.h"

#include <algorithm>
#include <optional>

namespace kanpyon::win32 {

// A 32-bit top-down DIB section selected into its own memory DC.
class IconCanvas::Backdrop {
 public:
  // At least width x height pixels, the top-left width x height of them set to colour; false
  // when GDI gives no bitmap.
  bool Prepare(int width, int height, std::uint32_t colour) {
    if (width > stride_ || height > rows_) Grow(std::max(width, stride_), std::max(height, rows_));
    if (!bits_) return false;
    for (int y = 0; y < height; ++y) std::fill_n(bits_ + std::size_t(y) * std::size_t(stride_), width, colour);
    return true;
  }
  HDC Dc() const { return dc_.Get(); }
  std::uint32_t At(int x, int y) const { return bits_[std::size_t(y) * std::size_t(stride_) + std::size_t(x)]; }

 private:
  void Grow(int width, int height) {
    selection_.reset();
    bitmap_.Reset();
    bits_ = nullptr;
    stride_ = rows_ = 0;
    if (!dc_) dc_.Reset(CreateCompatibleDC(nullptr));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    BitmapHandle bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dc_ || !bitmap || !bits) return;
    bitmap_ = std::move(bitmap);
    selection_.emplace(dc_.Get(), bitmap_.Get());
    bits_ = static_cast<std::uint32_t*>(bits);
    stride_ = width;
    rows_ = height;
  }

  // Declared in this order so the bitmap leaves the DC before either is deleted.
  MemoryDc dc_;
  BitmapHandle bitmap_;
  std::optional<Selection> selection_;
  std::uint32_t* bits_ = nullptr;
  int stride_ = 0;
  int rows_ = 0;
};

namespace {

constexpr std::uint32_t Black = 0x00000000;
constexpr std::uint32_t WhiteRgb = 0x00FFFFFF;

std::uint32_t Channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

// The straight-alpha pixel that shows overBlack on black and overWhite on white: what the
// background adds through it is 255 - alpha, and over black the colour is premultiplied. Where
// the channels disagree the most transparent reading wins, so an inverting pixel comes out as it
// shows over black at the least opacity that fits (a full inversion: opaque, as over black).
std::uint32_t Unblend(std::uint32_t overBlack, std::uint32_t overWhite) {
  std::uint32_t through = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t black = Channel(overBlack, shift);
    const std::uint32_t white = Channel(overWhite, shift);
    if (white > black) through = std::max(through, white - black);
  }
  const std::uint32_t alpha = 255 - through;
  if (alpha == 0) return 0;
  std::uint32_t out = alpha << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    out |= std::min<std::uint32_t>(255, (Channel(overBlack, shift) * 255 + alpha / 2) / alpha) << shift;
  }
  return out;
}

}  // namespace

IconCanvas::IconCanvas() : overBlack_(std::make_unique<Backdrop>()), overWhite_(std::make_unique<Backdrop>()) {}

IconCanvas::~IconCanvas() = default;

Pixels IconCanvas::Render(HICON icon, int width, int height) {
  if (!icon || width <= 0 || height <= 0) return {};
  const std::lock_guard lock(mutex_);
  if (!overBlack_->Prepare(width, height, Black) || !overWhite_->Prepare(width, height, WhiteRgb)) return {};
  const bool drawn = DrawIconEx(overBlack_->Dc(), 0, 0, icon, width, height, 0, nullptr, DI_NORMAL) &&
                     DrawIconEx(overWhite_->Dc(), 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
  GdiFlush();
  if (!drawn) return {};
  Pixels out(width, height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) out.At(x, y) = Unblend(overBlack_->At(x, y), overWhite_->At(x, y));
  }
  return out;
}

}  // namespace kanpyon::win32
