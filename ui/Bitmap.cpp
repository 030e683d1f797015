#include "ui/Bitmap.h"

#include <algorithm>

#include "ui/Errors.h"
#include "ui/Icon.h"
#include "ui/Texts.h"

namespace kanpyon {

namespace {

std::uint32_t Blend(std::uint32_t over, std::uint32_t under) {
  const std::uint32_t alpha = over >> 24;
  if (alpha == 0xFF) return over;
  if (alpha == 0) return under;
  auto channel = [&](int shift) {
    const std::uint32_t a = (over >> shift) & 0xFF;
    const std::uint32_t b = (under >> shift) & 0xFF;
    return ((a * alpha + b * (255 - alpha) + 127) / 255) << shift;
  };
  return 0xFF000000 | channel(16) | channel(8) | channel(0);
}

}  // namespace

void TBitmap::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == picture_.width && height == picture_.height) return;
  if (static_cast<long long>(width) * height > MaxPixels) throw EOutOfResources(text::BitmapTooLarge);
  Pixels resized(width, height, White);
  const int keepWidth = std::min(width, picture_.width);
  const int keepHeight = std::min(height, picture_.height);
  for (int y = 0; y < keepHeight; ++y) {
    for (int x = 0; x < keepWidth; ++x) resized.At(x, y) = picture_.At(x, y);
  }
  picture_ = std::move(resized);
}

void TBitmap::SetWidth(int width) { Resize(width, Height()); }
void TBitmap::SetHeight(int height) { Resize(Width(), height); }

void TBitmap::FillRect(const TRect& rect) {
  for (int y = std::max(rect.Top, 0); y < std::min(rect.Bottom, Height()); ++y) {
    for (int x = std::max(rect.Left, 0); x < std::min(rect.Right, Width()); ++x) picture_.At(x, y) = White;
  }
}

void TBitmap::Draw(int x, int y, const TIcon& icon) {
  if (icon.Empty()) return;
  const Pixels art = icon.Handle()->Render();
  for (int row = 0; row < art.height; ++row) {
    for (int col = 0; col < art.width; ++col) {
      const int tx = x + col;
      const int ty = y + row;
      if (tx < 0 || ty < 0 || tx >= Width() || ty >= Height()) continue;
      picture_.At(tx, ty) = Blend(art.At(col, row), picture_.At(tx, ty));
    }
  }
}

void TBitmap::CopyRect(const TRect& dest, const TBitmap& source, const TRect& from) {
  const int dw = dest.Right - dest.Left;
  const int dh = dest.Bottom - dest.Top;
  const int sw = from.Right - from.Left;
  const int sh = from.Bottom - from.Top;
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  for (int y = 0; y < dh; ++y) {
    const int ty = dest.Top + y;
    if (ty < 0 || ty >= Height()) continue;
    const int sy = from.Top + y * sh / dh;
    for (int x = 0; x < dw; ++x) {
      const int tx = dest.Left + x;
      if (tx < 0 || tx >= Width()) continue;
      const int sx = from.Left + x * sw / dw;
      if (sx < 0 || sy < 0 || sx >= source.Width() || sy >= source.Height()) continue;
      picture_.At(tx, ty) = source.picture_.At(sx, sy);
    }
  }
}

}  // namespace kanpyon
