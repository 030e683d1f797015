#include "app/DisplayScale.h"

#include "platform/Platform.h"

namespace kanpyon {

namespace {

constexpr int StoredImageSize = 18;
constexpr int StoredSmallIconSize = 16;
constexpr int StoredRowHeight = 22;

}  // namespace

int MenuImageSize(int smallIconSize) { return StoredImageSize * smallIconSize / StoredSmallIconSize; }

int BaseArtSize(int imageSize) {
  int chosen = platform::BaseImageSizes[0];
  for (int drawn : platform::BaseImageSizes) {
    if (drawn <= imageSize) chosen = drawn;
  }
  return chosen;
}

int MenuRowHeight(int dpi) { return (StoredRowHeight * dpi + platform::BaseDpi - 1) / platform::BaseDpi; }

}  // namespace kanpyon
