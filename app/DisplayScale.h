// Sizes of the menu that follow the display's scale. At 96 dpi with 16-pixel small icons each is
// exactly the stored size.
#pragma once

namespace kanpyon {

// The menu images' size: 18 pixels beside 16-pixel small icons, grown by the same factor as the
// system's small-icon size (rounded down).
int MenuImageSize(int smallIconSize);

// The size of the base image art that goes into images of that size: the largest drawn size
// that fits, else the smallest one (cut to fit).
int BaseArtSize(int imageSize);

// The height the column rule counts a menu row with: 22 pixels at 96 dpi, scaled with the dpi
// and rounded up, so a column of them is never taller than the screen.
int MenuRowHeight(int dpi);

}  // namespace kanpyon
