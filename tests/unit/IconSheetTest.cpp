#include "app/IconSheet.h"

#include <gtest/gtest.h>

#include "tests/unit/ActionsFixture.h"
#include "ui/Errors.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

using platform::ClipboardResult;

// A colour of its own for each icon, so a cell shows whose icon it holds.
std::uint32_t ColourOf(int icon) { return 0xFF000000 | std::uint32_t(icon + 1) << 16 | std::uint32_t(200 - icon); }

class IconSheetTest : public ::testing::Test {
 protected:
  void SetUp() override { os_.shell.clipboard = EarlierClipboard(); }

  // Entries the way a build leaves them: `icons` programs on disk with their own image, each
  // between a folder and a second .txt file that reused the first one's image. Returns the image
  // count after that build (12 base images and one per own icon).
  int Build(int icons) {
    entries_.clear();
    entries_.push_back(FolderEntry("C:\\F\\Sub"));
    for (int i = 0; i < icons; ++i) {
      const std::string path = "C:\\F\\Tool" + std::to_string(i) + ".exe";
      entries_.push_back(FileEntry(path, EntryKind::Exe, true));
      if (!os_.files.Exists(path)) os_.files.AddFile(path);
      os_.shell.SetPathIcon(path, testing::TestShell::Solid(ColourOf(i)));
      entries_.push_back(FolderEntry("C:\\F\\Folder" + std::to_string(i)));
    }
    entries_.push_back(FileEntry("C:\\F\\a.txt", EntryKind::Other, false));
    return 12 + icons;
  }

  testing::TestPlatform os_;
  std::vector<Entry> entries_;
};

TEST(IconSheetRowsTest, OneCellMoreThanTheBuildsIcons) {
  struct Case {
    int icons;
    int rows;
  };
  const Case cases[] = {{0, 1}, {8, 1}, {9, 1}, {10, 2}, {11, 2}, {19, 2}, {20, 3}, {21, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.icons);
    EXPECT_EQ(IconSheetRows(12 + c.icons), c.rows);
  }
}

TEST_F(IconSheetTest, EmptyOrMissingRegistryLeavesTheClipboardAlone) {
  CopyIconSheet(os_, entries_, 12);
  CopyIconSheet(os_, {}, 12);
  EXPECT_TRUE(ClipboardUntouched(os_.shell));
  EXPECT_TRUE(os_.shell.iconCalls.empty());
}

TEST_F(IconSheetTest, CellsGoTenToARowInRegistryOrder) {
  struct Case {
    int icons;
    int height;
  };
  const Case cases[] = {{0, 32}, {9, 32}, {10, 64}, {11, 64}, {20, 96}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.icons << " icons");
    os_.shell.clipboardWrites = 0;
    CopyIconSheet(os_, entries_, Build(c.icons));

    ASSERT_EQ(os_.shell.clipboardWrites, 1);
    const Pixels& sheet = *os_.shell.clipboard;
    ASSERT_EQ(sheet.width, 320);
    ASSERT_EQ(sheet.height, c.height);
    for (int cell = 0; cell < 10 * c.height / 32; ++cell) {
      SCOPED_TRACE(::testing::Message() << "cell " << cell);
      EXPECT_TRUE(AreaIs(sheet, 32 * (cell % 10), 32 * (cell / 10), 32, 32, cell < c.icons ? ColourOf(cell) : White));
    }
  }
}

TEST_F(IconSheetTest, AsksTheShellOnceForEachOwnIconOnly) {
  const int images = Build(3);
  os_.shell.iconCalls.clear();
  CopyIconSheet(os_, entries_, images);
  ASSERT_EQ(os_.shell.iconCalls.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(os_.shell.iconCalls[std::size_t(i)].path, "C:\\F\\Tool" + std::to_string(i) + ".exe");
    EXPECT_EQ(os_.shell.iconCalls[std::size_t(i)].size, platform::IconSize::Large);
    EXPECT_EQ(os_.shell.iconCalls[std::size_t(i)].source, platform::IconSource::OwnFile);
  }
  EXPECT_EQ(os_.shell.LiveIcons(), 0);
}

TEST_F(IconSheetTest, EachCellStartsWhite) {
  // A full red icon, then one that covers only its left half.
  const int images = Build(2);
  os_.shell.SetPathIcon(entries_[1].path, testing::TestShell::Solid(0xFFFF0000));
  os_.shell.SetPathIcon(entries_[3].path, testing::TestShell::Art{LeftHalf(0xFF0000FF), Pixels(16, 16, 0)});
  CopyIconSheet(os_, entries_, images);
  const Pixels& sheet = *os_.shell.clipboard;
  EXPECT_TRUE(AreaIs(sheet, 0, 0, 32, 32, 0xFFFF0000));
  EXPECT_TRUE(AreaIs(sheet, 32, 0, 16, 32, 0xFF0000FF));
  EXPECT_TRUE(AreaIs(sheet, 48, 0, 16, 32, White));
}

TEST_F(IconSheetTest, LargerIconsAreScaledIntoTheirCells) {
  os_.app.largeIconSize = 48;
  // Left half red, right half blue, at 48 x 48.
  Pixels art(48, 48, 0xFF0000FF);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 24; ++x) art.At(x, y) = 0xFFFF0000;
  }
  const int images = Build(2);
  os_.shell.SetPathIcon(entries_[1].path, testing::TestShell::Solid(ColourOf(0), 48));
  os_.shell.SetPathIcon(entries_[3].path, testing::TestShell::Art{art, Pixels(16, 16, 0)});
  CopyIconSheet(os_, entries_, images);
  const Pixels& sheet = *os_.shell.clipboard;
  ASSERT_EQ(sheet.width, 320);
  ASSERT_EQ(sheet.height, 32);
  EXPECT_TRUE(AreaIs(sheet, 0, 0, 32, 32, ColourOf(0)));
  EXPECT_TRUE(AreaIs(sheet, 32, 0, 16, 32, 0xFFFF0000));
  EXPECT_TRUE(AreaIs(sheet, 48, 0, 16, 32, 0xFF0000FF));
  EXPECT_TRUE(AreaIs(sheet, 64, 0, 256, 32, White));
}

TEST_F(IconSheetTest, CellsBelowTheLastRowAreLeftOut) {
  // Two flagged entries whose images failed to be added: the count gives one row for 11 icons.
  const int images = Build(11) - 2;
  CopyIconSheet(os_, entries_, images);
  const Pixels& sheet = *os_.shell.clipboard;
  ASSERT_EQ(sheet.height, 32);
  for (int cell = 0; cell < 10; ++cell) {
    SCOPED_TRACE(cell);
    EXPECT_TRUE(AreaIs(sheet, 32 * cell, 0, 32, 32, ColourOf(cell)));
  }
  EXPECT_EQ(os_.shell.iconCalls.size(), 11u);
}

TEST_F(IconSheetTest, ClipboardFailuresRaiseTheirMessageAndKeepTheContents) {
  struct Case {
    ClipboardResult failure;
    const char* message;
  };
  const Case cases[] = {{ClipboardResult::Busy, text::ClipboardBusy}, {ClipboardResult::TooLarge, text::BitmapTooLarge}};
  const int images = Build(4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    os_.shell.clipboardFailure = c.failure;
    try {
      CopyIconSheet(os_, entries_, images);
      ADD_FAILURE() << "no error";
    } catch (const EKanpyonError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_TRUE(ClipboardUntouched(os_.shell));
    EXPECT_EQ(os_.shell.LiveIcons(), 0);
  }
}

TEST_F(IconSheetTest, TallestSheetIsMadeAndATallerOneRefusedBeforeDrawing) {
  const int images = Build(1);
  const int rows = MaxSheetHeight / 32;
  CopyIconSheet(os_, entries_, 11 + 10 * rows);
  ASSERT_EQ(os_.shell.clipboardWrites, 1);
  EXPECT_EQ(os_.shell.clipboard->height, 32 * rows);
  EXPECT_TRUE(AreaIs(*os_.shell.clipboard, 0, 0, 32, 32, ColourOf(0)));

  os_.shell.iconCalls.clear();
  const Pixels before = *os_.shell.clipboard;
  try {
    CopyIconSheet(os_, entries_, images + 10 * rows);
    ADD_FAILURE() << "no error";
  } catch (const EOutOfResources& e) {
    EXPECT_STREQ(e.what(), text::SheetTooLarge);
  }
  EXPECT_TRUE(os_.shell.iconCalls.empty());
  EXPECT_EQ(os_.shell.clipboardWrites, 1);
  EXPECT_EQ(*os_.shell.clipboard, before);
}

TEST_F(IconSheetTest, ARegistryRebuiltWhileTheIconsComeLeavesTheSheetOfTheCommand) {
  const int images = Build(150);
  const std::vector<Entry> before = entries_;
  // The tray stays usable while the shell is asked: a rebuild may run in the middle.
  os_.shell.whileFetching = [&] {
    entries_.clear();
    entries_.shrink_to_fit();
  };
  CopyIconSheet(os_, entries_, images);
  ASSERT_TRUE(os_.shell.clipboard);
  const Pixels& sheet = *os_.shell.clipboard;
  ASSERT_EQ(sheet.height, 16 * 32);
  for (const int icon : {0, 1, 99, 100, 149}) {
    SCOPED_TRACE(icon);
    EXPECT_TRUE(AreaIs(sheet, icon % 10 * 32, icon / 10 * 32, 32, 32, ColourOf(icon)));
  }
  EXPECT_TRUE(AreaIs(sheet, 0, 15 * 32, 320, 32, White));
  EXPECT_EQ(os_.shell.iconCalls.size(), 150u);
  EXPECT_EQ(before.size(), 302u);
}

TEST_F(IconSheetTest, AQuitWhileTheIconsComeLeavesTheClipboardAlone) {
  const int images = Build(3);
  os_.shell.quitWhileFetching = true;
  CopyIconSheet(os_, entries_, images);
  EXPECT_TRUE(ClipboardUntouched(os_.shell));
}

}  // namespace
}  // namespace kanpyon
