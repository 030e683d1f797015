#include "app/EntryActions.h"

#include <gtest/gtest.h>

#include "tests/unit/ActionsFixture.h"
#include "ui/Bitmap.h"
#include "ui/Errors.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

using platform::ClipboardResult;
using platform::IconSize;
using platform::IconSource;

constexpr std::uint32_t Red = 0xFFFF0000;

class EntryActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    entries_ = {
        FileEntry("C:\\Users\\u\\Desktop\\Tool.exe", EntryKind::Exe, true),
        FileEntry("C:\\Users\\u\\Desktop\\Site.url", EntryKind::Url, true),
        FileEntry("C:\\Users\\u\\Desktop\\Editor.lnk", EntryKind::Lnk, true),
        FolderEntry("C:\\Users\\u\\Desktop\\Empty"),
        // 表.txt: the second byte of 表 is 0x5C.
        FileEntry("C:\\Users\\u\\Desktop\\\x95\x5C.txt", EntryKind::Other, true),
    };
    os_.shell.clipboard = EarlierClipboard();
  }

  testing::TestPlatform os_;
  std::vector<Entry> entries_;
};

// An entry that is gone (its key finds nothing, see EntryModelTest), or no build at all after an
// early end of start-up.
TEST_F(EntryActionsTest, NoEntryDoesNothing) {
  for (const bool openMode : {true, false}) {
    SCOPED_TRACE(openMode ? "open" : "icon");
    ActivateEntry(os_, nullptr, openMode);
    EXPECT_TRUE(os_.shell.opened.empty());
    EXPECT_TRUE(os_.shell.iconCalls.empty());
    EXPECT_TRUE(ClipboardUntouched(os_.shell));
  }
}

TEST_F(EntryActionsTest, OpenModeOpensTheFullPathOnce) {
  for (int position = 0; position < static_cast<int>(entries_.size()); ++position) {
    const std::string& path = entries_[static_cast<std::size_t>(position)].path;
    SCOPED_TRACE(path);
    os_.shell.opened.clear();
    ActivateEntry(os_, &entries_[static_cast<std::size_t>(position)], true);
    // Shortcuts keep their extension: the shell opens the shortcut file, which leads on.
    EXPECT_EQ(os_.shell.opened, std::vector<std::string>{path});
  }
  EXPECT_TRUE(os_.shell.iconCalls.empty());
  EXPECT_TRUE(ClipboardUntouched(os_.shell));
}

TEST_F(EntryActionsTest, OpenModeOpensAgainEachTime) {
  ActivateEntry(os_, &entries_[1], true);
  ActivateEntry(os_, &entries_[1], true);
  EXPECT_EQ(os_.shell.opened, (std::vector<std::string>{entries_[1].path, entries_[1].path}));
}

TEST_F(EntryActionsTest, IconModeReplacesTheClipboardWithTheIconOnWhite) {
  // Opaque red in the top half, transparent in the bottom-left quarter, half-covered red in the
  // bottom-right quarter.
  Pixels art(32, 32, Red);
  for (int y = 16; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) art.At(x, y) = x < 16 ? 0x00FF0000 : 0x80FF0000;
  }
  os_.files.AddFile(entries_[2].path);
  os_.shell.SetOwnIcon(entries_[2].path, testing::TestShell::Art{art, Pixels(16, 16, Red)});

  ActivateEntry(os_, &entries_[2], false);

  ASSERT_EQ(os_.shell.iconCalls.size(), 1u);
  EXPECT_EQ(os_.shell.iconCalls[0].path, entries_[2].path);
  EXPECT_EQ(os_.shell.iconCalls[0].size, IconSize::Large);
  EXPECT_EQ(os_.shell.iconCalls[0].source, IconSource::OwnFile);
  EXPECT_TRUE(os_.shell.opened.empty());
  EXPECT_EQ(os_.shell.clipboardWrites, 1);
  ASSERT_TRUE(os_.shell.clipboard);
  const Pixels& got = *os_.shell.clipboard;
  ASSERT_EQ(got.width, 32);
  ASSERT_EQ(got.height, 32);
  EXPECT_TRUE(AreaIs(got, 0, 0, 32, 16, Red));
  EXPECT_TRUE(AreaIs(got, 0, 16, 16, 16, White));
  // 0x80 of red over white: red stays full, green and blue keep 127 of 255.
  EXPECT_TRUE(AreaIs(got, 16, 16, 16, 16, 0xFFFF7F7F));
  EXPECT_EQ(os_.shell.LiveIcons(), 0);
}

TEST_F(EntryActionsTest, IconModeAsksForTheIconTheMenuShowsEachKind) {
  // Programs and shortcuts show their own icon, by name once the file is gone; everything else
  // the icon of its name.
  constexpr std::uint32_t Own = 0xFF00A000;
  constexpr std::uint32_t ByName = 0xFF0000C0;
  struct Case {
    int position;
    bool onDisk;
    std::vector<IconSource> calls;
    std::uint32_t colour;
  };
  const Case cases[] = {
      {0, true, {IconSource::OwnFile}, Own},
      {0, false, {IconSource::OwnFile, IconSource::Name}, ByName},
      {1, true, {IconSource::OwnFile}, Own},
      {2, false, {IconSource::OwnFile, IconSource::Name}, ByName},
      {3, false, {IconSource::Name}, ByName},
      {4, true, {IconSource::Name}, ByName},
  };
  for (const Case& c : cases) {
    const std::string& path = entries_[static_cast<std::size_t>(c.position)].path;
    SCOPED_TRACE(::testing::Message() << path << (c.onDisk ? " on disk" : " gone"));
    if (os_.files.Exists(path)) os_.files.Remove(path);
    if (c.onDisk) os_.files.AddFile(path);
    os_.shell.SetOwnIcon(path, testing::TestShell::Solid(Own));
    os_.shell.SetPathIcon(path, testing::TestShell::Solid(ByName));
    os_.shell.iconCalls.clear();
    ActivateEntry(os_, &entries_[static_cast<std::size_t>(c.position)], false);
    std::vector<IconSource> calls;
    for (const auto& call : os_.shell.iconCalls) {
      EXPECT_EQ(call.path, path);
      EXPECT_EQ(call.size, IconSize::Large);
      calls.push_back(call.source);
    }
    EXPECT_EQ(calls, c.calls);
    ASSERT_TRUE(os_.shell.clipboard);
    EXPECT_TRUE(AreaIs(*os_.shell.clipboard, 0, 0, 32, 32, c.colour));
  }
}

TEST_F(EntryActionsTest, IconModeAsksTheShellByNameForAFolderWithoutItems) {
  os_.shell.SetExtensionIcon("", testing::TestShell::Solid(Red));
  ActivateEntry(os_, &entries_[3], false);
  ASSERT_EQ(os_.shell.iconCalls.size(), 1u);
  EXPECT_EQ(os_.shell.iconCalls[0].path, "C:\\Users\\u\\Desktop\\Empty");
  ASSERT_TRUE(os_.shell.clipboard);
  EXPECT_TRUE(AreaIs(*os_.shell.clipboard, 0, 0, 32, 32, Red));
}

TEST_F(EntryActionsTest, NoIconFromTheShellGivesAWhitePictureOfTheLargeIconSize) {
  os_.shell.SetExtensionIcon("EXE", std::nullopt);
  ActivateEntry(os_, &entries_[0], false);
  ASSERT_TRUE(os_.shell.clipboard);
  EXPECT_EQ(os_.shell.clipboard->width, 32);
  EXPECT_EQ(os_.shell.clipboard->height, 32);
  EXPECT_TRUE(AreaIs(*os_.shell.clipboard, 0, 0, 32, 32, White));
}

TEST_F(EntryActionsTest, ClipboardFailuresRaiseTheirMessageAndKeepTheContents) {
  struct Case {
    ClipboardResult failure;
    const char* message;
    bool outOfResources;
  };
  const Case cases[] = {
      {ClipboardResult::Busy, text::ClipboardBusy, false},
      {ClipboardResult::TooLarge, text::BitmapTooLarge, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    os_.shell.clipboardFailure = c.failure;
    try {
      ActivateEntry(os_, &entries_[0], false);
      ADD_FAILURE() << "no error";
    } catch (const EClipboardError& e) {
      EXPECT_FALSE(c.outOfResources);
      EXPECT_STREQ(e.what(), c.message);
    } catch (const EOutOfResources& e) {
      EXPECT_TRUE(c.outOfResources);
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_TRUE(ClipboardUntouched(os_.shell));
    EXPECT_EQ(os_.shell.LiveIcons(), 0);
  }
}

TEST_F(EntryActionsTest, GetFileIconSizesTheBitmapToTheLargeIconSize) {
  struct Case {
    int system;
    int shellIcon;  // what the shell's picture measures
  };
  // An icon larger than the system's size is cut at the right and bottom edges.
  const Case cases[] = {{32, 32}, {48, 48}, {32, 40}, {48, 32}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.system << " / " << c.shellIcon);
    os_.app.largeIconSize = c.system;
    os_.shell.SetExtensionIcon("EXE", testing::TestShell::Solid(Red, c.shellIcon));
    TBitmap bitmap;
    GetFileIcon(os_, bitmap, entries_[0].path, IconSource::Name);
    ASSERT_EQ(bitmap.Width(), c.system);
    ASSERT_EQ(bitmap.Height(), c.system);
    const int covered = std::min(c.system, c.shellIcon);
    EXPECT_TRUE(AreaIs(bitmap.Picture(), 0, 0, covered, covered, Red));
    EXPECT_TRUE(AreaIs(bitmap.Picture(), covered, 0, c.system - covered, c.system, White));
    EXPECT_TRUE(AreaIs(bitmap.Picture(), 0, covered, c.system, c.system - covered, White));
  }
}

TEST_F(EntryActionsTest, GetFileIconKeepsThePictureBelowTransparentPixels) {
  // Why the sheet clears its reused cell before each icon.
  os_.shell.SetExtensionIcon("EXE", testing::TestShell::Solid(Red));
  os_.shell.SetExtensionIcon("URL", testing::TestShell::Art{LeftHalf(0xFF0000FF), Pixels(16, 16, 0)});
  TBitmap bitmap;
  GetFileIcon(os_, bitmap, entries_[0].path, IconSource::Name);
  GetFileIcon(os_, bitmap, entries_[1].path, IconSource::Name);
  EXPECT_TRUE(AreaIs(bitmap.Picture(), 0, 0, 16, 32, 0xFF0000FF));
  EXPECT_TRUE(AreaIs(bitmap.Picture(), 16, 0, 16, 32, Red));
}

TEST_F(EntryActionsTest, IconModeCopiesTheEntrysIconAlsoWhenTheRegistryIsRebuiltMeanwhile) {
  os_.files.AddFile(entries_[2].path);
  os_.shell.SetOwnIcon(entries_[2].path, testing::TestShell::Solid(Red));
  os_.shell.whileFetching = [&] {
    entries_.clear();
    entries_.shrink_to_fit();
  };
  ActivateEntry(os_, &entries_[2], false);
  ASSERT_TRUE(os_.shell.clipboard);
  EXPECT_TRUE(AreaIs(*os_.shell.clipboard, 0, 0, 32, 32, Red));
}

TEST_F(EntryActionsTest, AQuitWhileTheIconComesLeavesTheClipboardAlone) {
  os_.shell.quitWhileFetching = true;
  ActivateEntry(os_, &entries_[2], false);
  EXPECT_TRUE(ClipboardUntouched(os_.shell));
}

}  // namespace
}  // namespace kanpyon
