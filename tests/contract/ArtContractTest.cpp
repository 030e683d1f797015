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

Place Count(const Pixels& strip, int index, int size) {
  Place place;
  const int left = (index % 4) * size, top = (index / 4) * size;
  for (int y = top; y < top + size; ++y) {
    for (int x = left; x < left + size; ++x) {
      if (strip.At(x, y) >> 24) {
        ++place.opaque;
      } else {
        ++place.transparent;
      }
    }
  }
  return place;
}

TEST(ArtContractTest, TheBaseImagesAreTwelvePicturesFourToARowAtEverySize) {
  ContractPlatform platform;
  for (int size : platform::BaseImageSizes) {
    SCOPED_TRACE(size);
    const Pixels strip = platform.BaseImageStrip(size);
    ASSERT_EQ(strip.width, 4 * size);
    ASSERT_EQ(strip.height, 4 * size);
    for (int index = 0; index < 16; ++index) {
      SCOPED_TRACE(index);
      const Place place = Count(strip, index, size);
      if (index < 12) {
        EXPECT_GT(place.opaque, size * size / 8);
        EXPECT_GT(place.transparent, size * size / 8);
      } else {
        EXPECT_EQ(place.opaque, 0);
      }
    }
    for (std::uint32_t pixel : strip.argb) {
      const std::uint32_t alpha = pixel >> 24;
      ASSERT_TRUE(alpha == 0 || alpha == 0xFF) << std::hex << pixel;
    }
    EXPECT_EQ(strip, art::BaseImageStrip(size));
  }
}

TEST(ArtContractTest, The200PercentImagesAreThe100PercentOnesDoubled) {
  ContractPlatform platform;
  const Pixels small = platform.BaseImageStrip(18);
  const Pixels large = platform.BaseImageStrip(36);
  ASSERT_EQ(large.width, 2 * small.width);
  for (int y = 0; y < large.height; ++y) {
    for (int x = 0; x < large.width; ++x) ASSERT_EQ(large.At(x, y), small.At(x / 2, y / 2)) << x << "," << y;
  }
}

TEST(ArtContractTest, OnlyTheDrawnSizesHaveBaseImages) {
  ContractPlatform platform;
  for (int size : {0, 16, 20, 22, 32, 72}) {
    SCOPED_TRACE(size);
    EXPECT_TRUE(platform.BaseImageStrip(size).Empty());
  }
}

TEST(ArtContractTest, TheProgramIconIsDrawnAtEverySizeWithATransparentRim) {
  ContractPlatform platform;
  for (int size : platform::ProgramIconSizes) {
    SCOPED_TRACE(size);
    const auto icon = platform.ProgramIcon(size);
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->Handle(), 0u);
    const Pixels pixels = icon->Render();
    const Pixels drawn = art::ProgramIcon(size);
    ASSERT_EQ(pixels.width, size);
    ASSERT_EQ(pixels.height, size);
    ASSERT_EQ(drawn.width, size);
    int opaque = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        SCOPED_TRACE(::testing::Message() << x << "," << y);
        const bool shown = (drawn.At(x, y) >> 24) != 0;
        ASSERT_EQ((pixels.At(x, y) >> 24) != 0, shown);
        if (!shown) continue;
        ++opaque;
        ASSERT_EQ(pixels.At(x, y), drawn.At(x, y));
      }
    }
    EXPECT_GT(opaque, size * size / 3);
    EXPECT_EQ(drawn.At(size - 1, size - 1) >> 24, 0u);
  }
}

TEST(ArtContractTest, AnIconSizeNotDrawnIsMadeAtThatSize) {
  ContractPlatform platform;
  const auto icon = platform.ProgramIcon(40);
  ASSERT_NE(icon, nullptr);
  const Pixels pixels = icon->Render();
  EXPECT_EQ(pixels.width, 40);
  EXPECT_EQ(pixels.height, 40);
}

}  // namespace
}  // namespace kanpyon
