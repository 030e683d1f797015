// HICON to straight-alpha pixels, and the owned icon the platform hands out.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/Platform.h"
#include "platform/win32/Handle.h"

namespace kanpyon::win32 {

// The icon drawn at width x height as DrawIconEx draws it (its alpha channel when it has one, its
// 1-bit mask otherwise), read back as the straight-alpha pixels that show the same over black
// and over white; a pixel that inverts the background comes out as it shows over black. The size
// is the caller's: asking the icon for it (GetIconInfo) costs more than all the rest under Wine.
// Empty when the handle is no icon.
Pixels IconPixels(HICON icon, int width, int height);

// An icon of a known size (the size it was loaded or fetched at).
class OwnedIcon final : public platform::Icon {
 public:
  OwnedIcon(IconHandle icon, int width, int height) : icon_(std::move(icon)), width_(width), height_(height) {}
  Pixels Render() const override { return IconPixels(icon_.Get(), width_, height_); }
  platform::HandleValue Handle() const override { return reinterpret_cast<platform::HandleValue>(icon_.Get()); }

 private:
  IconHandle icon_;
  int width_;
  int height_;
};

}  // namespace kanpyon::win32
