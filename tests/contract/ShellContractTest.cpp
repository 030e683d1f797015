// The shell's file icons as the item actions and the menu rely on them: asked for by name only,
// so names that do not exist get an icon too, at the system's sizes (the small one is the size
// the menu's images are scaled by).
#include <gtest/gtest.h>

#include "tests/contract/Fixture.h"

namespace kanpyon {
namespace {

TEST(ShellContractTest, IconsByNameComeSquareAtTheLargeAndTheSmallIconSize) {
  contract::Fixture fixture;
  platform::Platform& os = fixture.Platform();
  fixture.AddFile("here.txt", "x");
  // 表 ends in the byte 0x5C.
  const char* names[] = {"here.txt", "missing.exe", "missing.lnk", "missing.url", "no extension", "\x95\x5C.txt"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const auto large = os.ShellFileIcon(fixture.PathOf(name), platform::IconSize::Large);
    const auto small = os.ShellFileIcon(fixture.PathOf(name), platform::IconSize::Small);
    ASSERT_TRUE(large);
    ASSERT_TRUE(small);
    const Pixels big = large->Render();
    const Pixels little = small->Render();
    EXPECT_EQ(big.width, os.LargeIconSize());
    EXPECT_EQ(big.height, os.LargeIconSize());
    EXPECT_EQ(little.width, os.SmallIconSize());
    EXPECT_EQ(little.height, os.SmallIconSize());
    EXPECT_LT(little.width, big.width);
    int opaque = 0;
    for (const std::uint32_t pixel : big.argb) opaque += (pixel >> 24) == 0xFF;
    EXPECT_GT(opaque, 0);
    EXPECT_NE(large->Handle(), small->Handle());
  }
}

}  // namespace
}  // namespace kanpyon
