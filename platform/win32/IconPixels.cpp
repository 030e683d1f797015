#include "platform/win32/IconPixels.h"

#include <vector>

namespace kanpyon::win32 {

namespace {

// A bitmap's rows as 32-bit top-down pixels; empty when they cannot be read.
std::vector<std::uint32_t> ReadRows(HBITMAP bitmap, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint32_t> rows(std::size_t(width) * std::size_t(height));
  const ScreenDc screen;
  if (GetDIBits(screen.Get(), bitmap, 0, UINT(height), rows.data(), &info, DIB_RGB_COLORS) != height) rows.clear();
  return rows;
}

constexpr std::uint32_t Rgb = 0x00FFFFFF;

}  // namespace

Pixels IconPixels(HICON icon) {
  ICONINFO parts{};
  if (!icon || !GetIconInfo(icon, &parts)) return {};
  const BitmapHandle colour(parts.hbmColor);
  const BitmapHandle mask(parts.hbmMask);
  BITMAP shape{};
  if (!GetObjectW(mask.Get(), sizeof shape, &shape)) return {};
  const int width = shape.bmWidth;
  // A monochrome icon keeps its AND mask above its XOR picture in one bitmap of double height.
  const int height = colour ? shape.bmHeight : shape.bmHeight / 2;
  if (width <= 0 || height <= 0) return {};

  const std::vector<std::uint32_t> maskRows = ReadRows(mask.Get(), width, colour ? height : 2 * height);
  const std::vector<std::uint32_t> colourRows = colour ? ReadRows(colour.Get(), width, height) : std::vector<std::uint32_t>{};
  if (maskRows.empty() || (colour && colourRows.empty())) return {};

  Pixels out(width, height, 0);
  const std::size_t count = out.argb.size();
  if (!colour) {
    for (std::size_t i = 0; i < count; ++i) {
      const bool transparent = (maskRows[i] & Rgb) != 0;
      out.argb[i] = transparent ? 0 : 0xFF000000 | (maskRows[count + i] & Rgb);
    }
    return out;
  }
  bool hasAlpha = false;
  for (const std::uint32_t pixel : colourRows) hasAlpha = hasAlpha || (pixel >> 24) != 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (hasAlpha) {
      out.argb[i] = colourRows[i];
    } else {
      out.argb[i] = (maskRows[i] & Rgb) != 0 ? 0 : 0xFF000000 | (colourRows[i] & Rgb);
    }
  }
  return out;
}

}  // namespace kanpyon::win32
