// The program's own pictures: what the real program reads from its resources must be what the
// test platform shows, pixel for pixel.
#include <gtest/gtest.h>

#include "platform/testing/TestArt.h"

#include "tests/contract/ContractPlatform.h"

namespace kanpyon {
namespace {

struct Place {
  int opaque = 0;
  int transparent = 0;
};

Place Count(const Pixels& strip, int index) {
  Place place;
  const int left = (index % 4) * 18, top = (index / 4) * 18;
  for (int y = top; y < top + 18; ++y) {
    for (int x = left; x < left + 18; ++x) {
      if (strip.At(x, y) >> 24) {
        ++place.opaque;
      } else {
        ++place.transparent;
      }
    }
  }
  return place;
}

TEST(ArtContractTest, TheBaseImagesAreTwelvePicturesFourToARow) {
  ContractPlatform platform;
  const Pixels strip = platform.BaseImageStrip();
  ASSERT_EQ(strip.width, 72);
  ASSERT_EQ(strip.height, 72);
  for (int index = 0; index < 16; ++index) {
    SCOPED_TRACE(index);
    const Place place = Count(strip, index);
    if (index < 12) {
      EXPECT_GT(place.opaque, 40);
      EXPECT_GT(place.transparent, 40);
    } else {
      EXPECT_EQ(place.opaque, 0);
    }
  }
  for (std::uint32_t pixel : strip.argb) {
    const std::uint32_t alpha = pixel >> 24;
    ASSERT_TRUE(alpha == 0 || alpha == 0xFF) << std::hex << pixel;
  }
  EXPECT_EQ(strip, art::BaseImageStrip());
}

TEST(ArtContractTest, TheProgramIconIs32PixelsSquareWithATransparentRim) {
  ContractPlatform platform;
  const auto icon = platform.ProgramIcon();
  ASSERT_NE(icon, nullptr);
  EXPECT_NE(icon->Handle(), 0u);
  const Pixels pixels = icon->Render();
  const Pixels drawn = art::ProgramIcon();
  ASSERT_EQ(pixels.width, 32);
  ASSERT_EQ(pixels.height, 32);
  int opaque = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      SCOPED_TRACE(::testing::Message() << x << "," << y);
      const bool shown = (drawn.At(x, y) >> 24) != 0;
      ASSERT_EQ((pixels.At(x, y) >> 24) != 0, shown);
      if (!shown) continue;
      ++opaque;
      ASSERT_EQ(pixels.At(x, y), drawn.At(x, y));
    }
  }
  EXPECT_GT(opaque, 32 * 32 / 3);
  EXPECT_EQ(drawn.At(0, 0) >> 24, 0u);
}

}  // namespace
}  // namespace kanpyon
