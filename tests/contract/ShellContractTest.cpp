// The shell's file icons as the item actions and the menu rely on them: by name, so names that
// do not exist get an icon too, at the system's sizes (the small one is the size the menu's
// images are scaled by); or a file's own, which falls back to the one by name when the file is
// gone.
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
    const auto large = os.ShellFileIcon(fixture.PathOf(name), platform::IconSize::Large, platform::IconSource::Name);
    const auto small = os.ShellFileIcon(fixture.PathOf(name), platform::IconSize::Small, platform::IconSource::Name);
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

TEST(ShellContractTest, AFileThatIsGoneGivesItsIconByNameForItsOwn) {
  contract::Fixture fixture;
  platform::Platform& os = fixture.Platform();
  for (const char* name : {"missing.exe", "missing.lnk", "missing.url"}) {
    for (const auto size : {platform::IconSize::Small, platform::IconSize::Large}) {
      SCOPED_TRACE(::testing::Message() << name << (size == platform::IconSize::Small ? " small" : " large"));
      const auto own = os.ShellFileIcon(fixture.PathOf(name), size, platform::IconSource::OwnFile);
      const auto byName = os.ShellFileIcon(fixture.PathOf(name), size, platform::IconSource::Name);
      ASSERT_TRUE(own);
      ASSERT_TRUE(byName);
      EXPECT_EQ(own->Render(), byName->Render());
    }
  }
}

// The shell opens no path of MAX_PATH characters or more; a program that deep is started all the
// same, by its short name.
TEST(ShellContractTest, AProgramDeeperThanMaxPathIsStarted) {
  contract::Fixture fixture;
  platform::Platform& os = fixture.Platform();
  std::u16string folder;
  for (char16_t level = u'a'; fixture.Root().size() + folder.size() < 260; ++level) {
    folder += (folder.empty() ? u"" : u"\\") + std::u16string(60, level);
    fixture.AddFolderNamed(folder);
  }
  const std::u16string program = folder + u"\\Deep program.exe";
  fixture.AddProgramNamed(program);
  os.ShellOpen(fixture.PathOf(os.NarrowText(program)));
  EXPECT_TRUE(fixture.ProgramRan(program));
}

// An added folder's sub-menu is captioned with the name Explorer shows; a folder that is not
// there has none.
TEST(ShellContractTest, AFolderIsNamedAsExplorerShowsItAndAMissingOneNotAtAll) {
  contract::Fixture fixture;
  platform::Platform& os = fixture.Platform();
  const std::string hyou = "\x95\x5C";  // 表 ends in the byte 0x5C
  fixture.AddFolder("Tools");
  fixture.AddFolder(hyou);
  EXPECT_EQ(os.FolderDisplayName(fixture.PathOf("Tools")), "Tools");
  EXPECT_EQ(os.FolderDisplayName(fixture.PathOf("Tools") + "\\"), "Tools");
  EXPECT_EQ(os.FolderDisplayName(fixture.PathOf(hyou)), hyou);
  EXPECT_EQ(os.FolderDisplayName(fixture.PathOf("Missing")), std::nullopt);
}

}  // namespace
}  // namespace kanpyon
