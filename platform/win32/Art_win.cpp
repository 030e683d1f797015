// The program's own pictures, from its resources: the tray icon and the menu's base images.
#include <windows.h>

#include <cstdint>
#include <iterator>
#include <optional>

#include "platform/win32/Handle.h"
#include "platform/win32/IconPixels.h"
#include "platform/win32/Resources.h"
#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {

namespace {

struct StoredStrip {
  int imageSize;
  int imagesId;
  int maskId;
};
constexpr StoredStrip Strips[] = {{18, KANPYON_BASE_IMAGES_18, KANPYON_BASE_MASK_18},
                                  {27, KANPYON_BASE_IMAGES_27, KANPYON_BASE_MASK_27},
                                  {36, KANPYON_BASE_IMAGES_36, KANPYON_BASE_MASK_36}};
constexpr bool AStripForEverySize() {
  if (std::size(Strips) != std::size(platform::BaseImageSizes)) return false;
  for (std::size_t i = 0; i < std::size(Strips); ++i) {
    if (Strips[i].imageSize != platform::BaseImageSizes[i]) return false;
  }
  return true;
}
static_assert(AStripForEverySize(), "the stored strips are the sizes the platform offers");
constexpr int StripPlaces = 4;

// A bitmap resource as it is stored: the DIB header, its colour table, bottom-up rows.
struct StoredDib {
  const BITMAPINFOHEADER* header = nullptr;
  const std::uint8_t* bits = nullptr;

  int Stride() const { return ((header->biWidth * header->biBitCount + 31) / 32) * 4; }
  const std::uint8_t* Row(int y) const { return bits + std::size_t(header->biHeight - 1 - y) * std::size_t(Stride()); }
};

std::optional<StoredDib> FindDib(int id, int side, int bitCount) {
  const HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(2));  // RT_BITMAP
  if (!found) return std::nullopt;
  const HGLOBAL loaded = LoadResource(nullptr, found);
  const auto* header = loaded ? static_cast<const BITMAPINFOHEADER*>(LockResource(loaded)) : nullptr;
  if (!header || header->biWidth != side || header->biHeight != side || header->biBitCount != bitCount ||
      header->biCompression != BI_RGB) {
    return std::nullopt;
  }
  const DWORD colours = header->biClrUsed ? header->biClrUsed : (bitCount <= 8 ? 1u << bitCount : 0u);
  return StoredDib{header, reinterpret_cast<const std::uint8_t*>(header) + header->biSize + colours * sizeof(RGBQUAD)};
}

// Five bits a channel widened as the art converter widens them, so both platforms agree.
std::uint32_t From5(unsigned c5) { return (c5 << 3) | (c5 >> 2); }

}  // namespace

// The icon group holds every drawn size; the loader picks the one asked for.
std::unique_ptr<platform::Icon> Win32Platform::ProgramIcon(int size) {
  IconHandle icon(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(KANPYON_ICON), IMAGE_ICON,
                                                size, size, LR_DEFAULTCOLOR)));
  if (!icon) return nullptr;
  return std::make_unique<OwnedIcon>(std::move(icon), size, size, iconCanvas_);
}

Pixels Win32Platform::BaseImageStrip(int imageSize) {
  const StoredStrip* stored = nullptr;
  for (const StoredStrip& strip : Strips) {
    if (strip.imageSize == imageSize) stored = &strip;
  }
  if (!stored) return {};
  const int side = StripPlaces * imageSize;
  const auto image = FindDib(stored->imagesId, side, 16);
  const auto mask = FindDib(stored->maskId, side, 1);
  if (!image || !mask) return {};
  Pixels strip(side, side, 0);
  for (int y = 0; y < side; ++y) {
    const std::uint8_t* colours = image->Row(y);
    const std::uint8_t* transparent = mask->Row(y);
    for (int x = 0; x < side; ++x) {
      if (transparent[x / 8] & (0x80 >> (x % 8))) continue;
      const unsigned pixel = colours[2 * x] | (colours[2 * x + 1] << 8);
      strip.At(x, y) = 0xFF000000u | (From5((pixel >> 10) & 0x1F) << 16) | (From5((pixel >> 5) & 0x1F) << 8) |
                       From5(pixel & 0x1F);
    }
  }
  return strip;
}

}  // namespace kanpyon::win32
