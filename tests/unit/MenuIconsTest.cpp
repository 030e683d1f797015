// The menu's icons come from the platform's loader after each build: in order of depth, an
// opening menu's first, each kind from the source its entry shows, nothing of an earlier build
// landing in a later one; the icon sheet never waits for it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/unit/ActionsFixture.h"
#include "tests/unit/BuildFixture.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

using platform::IconSource;
using testing::TestShell;

class MenuIconsTest : public BuildTest {
 protected:
  // A file on disk whose own icon (and icon by name) is one colour.
  void AddProgram(const std::string& path, std::uint32_t colour) {
    os.files.AddFile(path);
    os.shell.SetOwnIcon(path, TestShell::Solid(colour));
  }

  std::vector<std::string> FetchedPaths() const {
    std::vector<std::string> paths;
    for (const auto& fetch : os.icons.fetched) paths.push_back(fetch.path);
    return paths;
  }

  // The image list a build that fetched every icon at once would have made: the base images,
  // then one small icon per entry with an icon of its own, in the order their items were made.
  std::vector<Pixels> EagerImages(const std::vector<std::uint32_t>& colours) {
    TImageList eager(nullptr, 18, 18);
    for (int i = 0; i < 12; ++i) eager.Add(form->Menu.Images.Image(i));
    for (const std::uint32_t colour : colours) eager.Add(Pixels(16, 16, colour));
    std::vector<Pixels> images;
    for (int i = 0; i < eager.Count(); ++i) images.push_back(eager.Image(i));
    return images;
  }

  std::vector<Pixels> Images() {
    std::vector<Pixels> images;
    for (int i = 0; i < form->Menu.Images.Count(); ++i) images.push_back(form->Menu.Images.Image(i));
    return images;
  }

  // The image of the entry's item.
  int ImageOf(const std::string& path) {
    const Entry* entry = EntryAt(path);
    return entry ? FindKey(form->Menu.Popup.Items(), entry->key) : -2;
  }

  static int FindKey(TMenuItem& level, EntryKey key) {
    for (int i = 0; i < level.Count(); ++i) {
      TMenuItem& item = level.Items(i);
      if (item.Entry && item.Tag == key) return item.ImageIndex;
      const int found = FindKey(item, key);
      if (found != -2) return found;
    }
    return -2;
  }
};

TEST_F(MenuIconsTest, ABuildFetchesNothingAndEachIconArrivesFromTheMessageLoop) {
  AddProgram("C:\\User\\b.exe", 0xFF0000FF);
  os.files.AddFile("C:\\User\\c.txt");
  Rebuild();
  EXPECT_TRUE(os.shell.iconCalls.empty()) << "the build asks the shell nothing";
  ASSERT_EQ(form->Menu.Images.Count(), 14);
  EXPECT_TRUE(form->Menu.Images.Pending(12));
  EXPECT_EQ(form->Menu.Images.Image(12), Pixels(18, 18, 0)) << "a pending image is a blank cell";

  ASSERT_EQ(os.icons.Step(), 1);
  ASSERT_EQ(os.shell.iconCalls.size(), 1u);
  EXPECT_EQ(os.shell.iconCalls[0].size, platform::IconSize::Small);
  EXPECT_TRUE(form->Menu.Images.Pending(12)) << "the result waits for the message loop";
  os.app.RunQueue();
  EXPECT_FALSE(form->Menu.Images.Pending(12));
  const Pixels& b = form->Menu.Images.Image(12);
  EXPECT_EQ(b.At(9, 9), 0xFF0000FFu);
  EXPECT_EQ(b.At(0, 0), 0u) << "a 16-pixel icon is centred on a transparent image";
  EXPECT_TRUE(form->Menu.Images.Pending(13));

  LoadIcons();
  EXPECT_FALSE(form->Menu.Images.Pending(13));
  EXPECT_EQ(os.shell.LiveIcons(), 0) << "every shell icon is destroyed once copied";
  EXPECT_TRUE(os.icons.Idle());
}

TEST_F(MenuIconsTest, TheTopLevelComesFirstThenEachRootsFirstLevelThenDeeper) {
  for (const char* path : {"C:\\Fav\\f.exe", "C:\\Fav\\Sub\\g.exe", "C:\\Desk\\d.lnk", "C:\\User\\u.exe",
                           "C:\\User\\Sub\\s.url", "C:\\User\\Sub\\Deep\\x.exe", "C:\\User\\Sub\\Deep\\y.txt"}) {
    os.files.AddFile(path);
  }
  form->Settings.Display.ShowFavorites = true;
  form->Settings.Display.ShowDesktop = true;
  Rebuild();
  LoadIcons();
  EXPECT_EQ(FetchedPaths(), (std::vector<std::string>{
                                "C:\\User\\u.exe",                                               // the top level
                                "C:\\Fav\\f.exe", "C:\\Desk\\d.lnk", "C:\\User\\Sub\\s.url",    // one sub-menu down
                                "C:\\Fav\\Sub\\g.exe", "C:\\User\\Sub\\Deep\\x.exe", "C:\\User\\Sub\\Deep\\y.txt",
                            }));
  for (const auto& fetch : os.icons.fetched) EXPECT_EQ(fetch.build, form->Icons.Build());
}

TEST_F(MenuIconsTest, WhatAnOpeningSubMenuShowsComesBeforeEverythingElse) {
  for (const char* path : {"C:\\User\\top.exe", "C:\\User\\A\\a1.exe", "C:\\User\\A\\a2.exe", "C:\\User\\A\\a3.exe",
                           "C:\\User\\B\\b1.exe", "C:\\User\\B\\b2.exe", "C:\\User\\B\\b3.txt", "C:\\User\\B\\b4.txt"}) {
    AddProgram(path, 0xFF00FF00);
  }
  Rebuild();
  ASSERT_EQ(os.icons.Step(), 1);
  std::vector<bool> b1WhileOpen;
  os.menus.Then([&](testing::OpenMenu& menu) {
    menu.Open({"A"});
    ASSERT_EQ(os.icons.Step(), 1);
    // The user moves on to B before A's icons are in; B's come next, then the rest of A's.
    menu.Open({"B"});
    ASSERT_EQ(os.icons.Step(), 1);
    os.app.RunQueue();  // the menu's own message loop delivers
    b1WhileOpen.push_back(form->Menu.Images.Pending(ImageOf("C:\\User\\B\\b1.exe")));
  });
  os.PopupMenu(form->Menu.Popup, {});
  EXPECT_EQ(b1WhileOpen, std::vector<bool>{false}) << "an icon lands while its menu is open";
  LoadIcons();
  // b4.txt shares b3.txt's image, so B wants three images.
  EXPECT_EQ(FetchedPaths(), (std::vector<std::string>{"C:\\User\\top.exe", "C:\\User\\A\\a1.exe", "C:\\User\\B\\b1.exe",
                                                      "C:\\User\\B\\b2.exe", "C:\\User\\B\\b3.txt", "C:\\User\\A\\a2.exe",
                                                      "C:\\User\\A\\a3.exe"}));
  EXPECT_EQ(os.shell.iconCalls.size(), 7u) << "each image is fetched once";
}

TEST_F(MenuIconsTest, ASubMenuOpenedAgainHasItsIconsFetchedFirstAgain) {
  // A's icons come before B's in the build's own order.
  for (int i = 10; i < 40; ++i) AddProgram("C:\\User\\A\\a" + std::to_string(i) + ".exe", 0xFF0000FF);
  for (int i = 1; i <= 3; ++i) AddProgram("C:\\User\\B\\b" + std::to_string(i) + ".exe", 0xFF00FF00);
  Rebuild();
  os.menus.Then([&](testing::OpenMenu& menu) {
    menu.Open({"B"});
    menu.Open({"A"});
    // Back to B before anything came: B's icons go ahead of A's again.
    menu.Open({"B"});
    ASSERT_EQ(os.icons.Step(3), 3);
  });
  os.PopupMenu(form->Menu.Popup, {});
  EXPECT_EQ(FetchedPaths(),
            (std::vector<std::string>{"C:\\User\\B\\b1.exe", "C:\\User\\B\\b2.exe", "C:\\User\\B\\b3.exe"}));
}

TEST_F(MenuIconsTest, ARebuildDuringALoadDropsTheOldBuildsIconsAndEndsAsAnEagerBuild) {
  os.shell.SetExtensionIcon("TXT", TestShell::Solid(0xFF0000A0));
  os.shell.SetExtensionIcon("", TestShell::Solid(0xFF00A0A0));
  AddProgram("C:\\User\\a.exe", 0xFFA00000);
  AddProgram("C:\\User\\b.exe", 0xFFB00000);
  for (const char* path : {"C:\\User\\c.txt", "C:\\User\\d.txt", "C:\\User\\e"}) os.files.AddFile(path);
  Rebuild();
  const std::uint32_t first = form->Icons.Build();
  // a.exe and b.exe are fetched and on their way; 0.exe now takes the first image's place.
  ASSERT_EQ(os.icons.Step(2), 2);
  AddProgram("C:\\User\\0.exe", 0xFFC00000);
  Rebuild();
  os.app.RunQueue();
  for (int image = 12; image < form->Menu.Images.Count(); ++image) {
    EXPECT_TRUE(form->Menu.Images.Pending(image)) << "image " << image << " holds an icon of the earlier build";
  }
  LoadIcons();

  std::vector<std::uint32_t> builds;
  for (const auto& fetch : os.icons.fetched) builds.push_back(fetch.build);
  EXPECT_EQ(builds, (std::vector<std::uint32_t>{first, first, first + 1, first + 1, first + 1, first + 1, first + 1}))
      << "the earlier build's requests not yet fetched were dropped";
  EXPECT_EQ(Images(), EagerImages({0xFFC00000, 0xFFA00000, 0xFFB00000, 0xFF0000A0, 0xFF00A0A0}));
  EXPECT_EQ(ImageOf("C:\\User\\0.exe"), 12);
  EXPECT_EQ(ImageOf("C:\\User\\d.txt"), 15);
  EXPECT_EQ(os.shell.LiveIcons(), 0);
}

TEST_F(MenuIconsTest, ProgramsAndShortcutsAskForTheirOwnIconAndOtherFilesForTheirNames) {
  struct Case {
    std::string path;
    std::vector<IconSource> calls;
    std::uint32_t colour;  // of the image that arrives
  };
  constexpr std::uint32_t Own = 0xFF00A000;
  constexpr std::uint32_t ByName = 0xFF0000C0;
  const std::vector<Case> cases = {
      {"C:\\User\\p.exe", {IconSource::OwnFile}, Own},
      {"C:\\User\\l.lnk", {IconSource::OwnFile}, Own},
      {"C:\\User\\u.url", {IconSource::OwnFile}, Own},
      // Deleted after the build: no icon of its own, so its icon by name.
      {"C:\\User\\gone.exe", {IconSource::OwnFile, IconSource::Name}, ByName},
      {"C:\\User\\t.txt", {IconSource::Name}, ByName},
      {"C:\\User\\noext", {IconSource::Name}, ByName},
  };
  for (const Case& c : cases) {
    AddProgram(c.path, Own);
    os.shell.SetPathIcon(c.path, TestShell::Solid(ByName));
  }
  Rebuild();
  os.files.Remove("C:\\User\\gone.exe");
  LoadIcons();
  std::map<std::string, std::vector<IconSource>> calls;
  for (const auto& call : os.shell.iconCalls) calls[call.path].push_back(call.source);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(calls[c.path], c.calls);
    EXPECT_EQ(form->Menu.Images.Image(ImageOf(c.path)).At(9, 9), c.colour);
  }
}

TEST_F(MenuIconsTest, TheIconSheetIsCompleteWhileTheLoaderIsBehind) {
  AddProgram("C:\\User\\a.exe", 0xFFA00000);
  AddProgram("C:\\User\\b.lnk", 0xFFB00000);
  os.files.AddFile("C:\\User\\c.txt");
  os.shell.SetExtensionIcon("TXT", TestShell::Solid(0xFF0000A0));
  Rebuild();
  form->Menu.IconSheet->Click();
  ASSERT_TRUE(os.shell.clipboard);
  const Pixels& sheet = *os.shell.clipboard;
  EXPECT_TRUE(AreaIs(sheet, 0, 0, 32, 32, 0xFFA00000));
  EXPECT_TRUE(AreaIs(sheet, 32, 0, 32, 32, 0xFFB00000));
  EXPECT_TRUE(AreaIs(sheet, 64, 0, 32, 32, 0xFF0000A0));
  EXPECT_TRUE(AreaIs(sheet, 96, 0, 224, 32, White));
  EXPECT_TRUE(os.icons.fetched.empty());
  EXPECT_TRUE(form->Menu.Images.Pending(12));
}

TEST_F(MenuIconsTest, TheTrayIconLeavesBeforeTheLoaderEnds) {
  AddProgram("C:\\User\\a.exe", 0xFFA00000);
  Rebuild();
  ASSERT_EQ(os.tray.shown.size(), 1u);
  form.reset();
  EXPECT_EQ(os.icons.trayIconsAtEnd, std::vector<std::size_t>{0});
}

TEST_F(MenuIconsTest, ARebuildKeepsThePicturesOfUnchangedFilesAndFetchesOnlyTheRest) {
  AddProgram("C:\\User\\a.exe", 0xFF0000FF);
  AddProgram("C:\\User\\c.exe", 0xFF00FF00);
  AddProgram("C:\\User\\Sub\\d.lnk", 0xFFFF0000);
  os.files.AddFile("C:\\User\\e.txt");
  Rebuild();
  LoadIcons();
  const std::size_t fetchedBefore = os.icons.fetched.size();

  // A new file, and one rewritten (a program built anew): only those two are fetched.
  AddProgram("C:\\User\\b.exe", 0xFF00FFFF);
  AddProgram("C:\\User\\c.exe", 0xFFFFFF00);
  Rebuild();
  EXPECT_FALSE(form->Menu.Images.Pending(ImageOf("C:\\User\\a.exe"))) << "kept: shown at once";
  EXPECT_FALSE(form->Menu.Images.Pending(ImageOf("C:\\User\\Sub\\d.lnk")));
  EXPECT_FALSE(form->Menu.Images.Pending(ImageOf("C:\\User\\e.txt")));
  EXPECT_TRUE(form->Menu.Images.Pending(ImageOf("C:\\User\\b.exe")));
  EXPECT_TRUE(form->Menu.Images.Pending(ImageOf("C:\\User\\c.exe"))) << "its size or time changed";
  LoadIcons();
  const std::vector<std::string> fetched = FetchedPaths();
  const std::vector<std::string> refetched(fetched.begin() + static_cast<std::ptrdiff_t>(fetchedBefore), fetched.end());
  EXPECT_EQ(refetched, (std::vector<std::string>{"C:\\User\\b.exe", "C:\\User\\c.exe"}));

  // Exactly what a fresh build that fetched everything gives.
  const std::vector<Pixels> kept = Images();
  form.reset();
  Start();
  form->Build.FavoritesFolder = Fav;
  form->Build.DesktopFolder = Desk;
  form->Settings.Display = DisplaySettings{};
  form->Settings.Display.AllFiles = true;
  Rebuild();
  LoadIcons();
  EXPECT_EQ(kept, Images());
}

TEST_F(MenuIconsTest, APictureNotUsedByABuildIsNotKeptForALaterOne) {
  AddProgram("C:\\User\\a.exe", 0xFF0000FF);
  Rebuild();
  LoadIcons();
  RemoveTree("C:\\User\\a.exe");
  Rebuild();
  AddProgram("C:\\User\\a.exe", 0xFF0000FF);
  // Same contents, so the same size; the write is later, and the file counts as new anyway.
  Rebuild();
  EXPECT_TRUE(form->Menu.Images.Pending(ImageOf("C:\\User\\a.exe")));
}

TEST_F(MenuIconsTest, AChangedFileShowsNoOldPictureInAnyBuildBeforeItsNewIconHasCome) {
  AddProgram("C:\\User\\a.exe", 0xFF0000FF);
  Rebuild();
  LoadIcons();
  AddProgram("C:\\User\\a.exe", 0xFF00FF00);
  Rebuild();
  EXPECT_TRUE(form->Menu.Images.Pending(ImageOf("C:\\User\\a.exe")));
  Rebuild();
  EXPECT_TRUE(form->Menu.Images.Pending(ImageOf("C:\\User\\a.exe"))) << "the old picture came back";
  LoadIcons();
  EXPECT_EQ(form->Menu.Images.Image(ImageOf("C:\\User\\a.exe")).At(1, 1), 0xFF00FF00u);
  Rebuild();
  EXPECT_EQ(form->Menu.Images.Image(ImageOf("C:\\User\\a.exe")).At(1, 1), 0xFF00FF00u) << "the new picture is kept";
}

TEST_F(MenuIconsTest, NothingArrivesOnceTheFormIsGone) {
  AddProgram("C:\\User\\a.exe", 0xFFA00000);
  AddProgram("C:\\User\\b.exe", 0xFFB00000);
  Rebuild();
  ASSERT_EQ(os.icons.Step(), 1);
  form.reset();
  EXPECT_EQ(os.icons.Alive(), 0);
  os.app.RunQueue();  // the result on its way goes nowhere
  EXPECT_EQ(os.icons.fetched.size(), 1u);
  EXPECT_EQ(os.shell.LiveIcons(), 0);
}

}  // namespace
}  // namespace kanpyon
