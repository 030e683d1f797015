// A bitmap with its canvas, kept in memory: what the icon capture draws into and what goes to
// the clipboard. New areas are white, as a new bitmap's brush is.
#pragma once

#include "platform/Pixels.h"

namespace kanpyon {

class TIcon;

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;  // right and bottom exclusive
};

class TBitmap {
 public:
  // Larger bitmaps cannot be created: EOutOfResources.
  static constexpr long long MaxPixels = 64LL * 1024 * 1024;

  int Width() const { return picture_.width; }
  int Height() const { return picture_.height; }
  // Keeps the picture at the top left; added area is white. The same size changes nothing.
  void SetWidth(int width);
  void SetHeight(int height);

  TRect ClipRect() const { return {0, 0, Width(), Height()}; }
  // Paints the rectangle with the canvas's brush, solid white.
  void FillRect(const TRect& rect);
  // Draws the icon at its own size through its transparency; an empty icon draws nothing.
  void Draw(int x, int y, const TIcon& icon);
  // StretchBlt with SRCCOPY: the source rectangle scaled into the destination rectangle; what
  // falls outside this bitmap is not drawn.
  void CopyRect(const TRect& dest, const TBitmap& source, const TRect& from);

  const Pixels& Picture() const { return picture_; }

 private:
  void Resize(int width, int height);
  Pixels picture_;
};

}  // namespace kanpyon
