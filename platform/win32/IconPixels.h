// HICON to straight-alpha pixels, and the owned icon the platform hands out.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/Platform.h"
#include "platform/win32/Handle.h"

namespace kanpyon::win32 {

// The two backdrops an icon is drawn on to be read back, kept for the next icon: making them, or
// asking an icon for its bitmaps, costs several times the drawing under Wine. Any thread may
// draw on one; one at a time does.
class IconCanvas {
 public:
  IconCanvas();
  ~IconCanvas();
  IconCanvas(const IconCanvas&) = delete;
  IconCanvas& operator=(const IconCanvas&) = delete;

  // The icon drawn at width x height as DrawIconEx draws it (its alpha channel when it has one,
  // its 1-bit mask otherwise), read back as the straight-alpha pixels that show the same over
  // black and over white; a pixel that inverts the background comes out as it shows over black.
  // The size is the caller's: asking the icon for it (GetIconInfo) costs more than all the rest
  // under Wine. Empty when the handle is no icon.
  Pixels Render(HICON icon, int width, int height);

 private:
  class Backdrop;
  std::mutex mutex_;
  std::unique_ptr<Backdrop> overBlack_;
  std::unique_ptr<Backdrop> overWhite_;
};

// An icon of a known size (the size it was loaded or fetched at), read back on a canvas.
class OwnedIcon final : public platform::Icon {
 public:
  OwnedIcon(IconHandle icon, int width, int height, std::shared_ptr<IconCanvas> canvas)
      : icon_(std::move(icon)), width_(width), height_(height), canvas_(std::move(canvas)) {}
  Pixels Render() const override { return canvas_->Render(icon_.Get(), width_, height_); }
  platform::HandleValue Handle() const override { return reinterpret_cast<platform::HandleValue>(icon_.Get()); }

 private:
  IconHandle icon_;
  int width_;
  int height_;
  std::shared_ptr<IconCanvas> canvas_;
};

}  // namespace kanpyon::win32
