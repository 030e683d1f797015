// Rebuilding the dynamic part of the menu: what is removed, what is scanned, the count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/BuildFixture.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

class RebuildMenuTest : public BuildTest {
 protected:
  // The whole menu as text: captions, tags, images, breaks, visibility and handlers, nested.
  static std::string Dump(const TMenuItem& parent, int depth = 0) {
    std::string out;
    for (int i = 0; i < parent.Count(); ++i) {
      const TMenuItem& item = parent.Items(i);
      out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + item.Caption + " tag=" + std::to_string(item.Tag) +
             " image=" + std::to_string(item.ImageIndex) +
             (item.Break == TMenuBreak::mbBarBreak ? " break" : "") + (item.Visible ? "" : " hidden") +
             (item.OnClick ? " click" : "") + "\n";
      out += Dump(item, depth + 1);
    }
    return out;
  }

  std::string Menu() { return Dump(form->Menu.Popup.Items()); }
};

TEST_F(RebuildMenuTest, TheCountCaptionShowsEntriesUpTo1000AndAFixedTextAbove) {
  struct Case {
    int files;
    std::string caption;
  };
  const Case cases[] = {
      {0, std::string(text::CountPrefix) + "0" + text::CountSuffix},
      {1, std::string(text::CountPrefix) + "1" + text::CountSuffix},
      {1000, std::string(text::CountPrefix) + "1000" + text::CountSuffix},
      {1001, text::CountMaximum},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files);
    RemoveTree(User);
    os.files.AddFolder(User);
    AddFiles(User, c.files);
    Rebuild();
    EXPECT_EQ(form->Menu.Count->Caption, c.caption);
  }
  // 件数  : 0項目, byte for byte.
  RemoveTree(User);
  Rebuild();
  EXPECT_EQ(form->Menu.Count->Caption, "\x8C\x8F\x90\x94  : 0\x8D\x80\x96\xDA");
}

TEST_F(RebuildMenuTest, TheCountTakesEveryEntryOfAllThreeTreesFoldersIncluded) {
  AddFiles("C:\\Fav\\Sub", 499);  // and the folder Sub itself: 500 entries
  AddFiles("C:\\Desk", 300);
  AddFiles(User, 201);
  form->Settings.Display.ShowFavorites = true;
  form->Settings.Display.ShowDesktop = true;
  Rebuild();
  EXPECT_EQ(Registry().size(), 1001u);
  EXPECT_EQ(form->Menu.Count->Caption, text::CountMaximum);
  form->Settings.Display.ShowDesktop = false;
  Rebuild();
  EXPECT_EQ(form->Menu.Count->Caption, std::string(text::CountPrefix) + "701" + text::CountSuffix);
}

TEST_F(RebuildMenuTest, TheSectionFlagsShowHideAndSkipFavoritesAndDesktop) {
  AddFiles("C:\\Fav", 2);
  AddFiles("C:\\Desk", 3);
  struct Case {
    bool web;
    bool disk;
    int favorites;
    int desktop;
  };
  const Case cases[] = {{true, true, 2, 3}, {false, true, 0, 3}, {true, false, 2, 0}, {false, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.web << c.disk);
    form->Settings.Display.ShowFavorites = c.web;
    form->Settings.Display.ShowDesktop = c.disk;
    Rebuild();
    EXPECT_EQ(form->Menu.Favorites->Visible, c.web);
    EXPECT_EQ(form->Menu.FavoritesLine->Visible, c.web);
    EXPECT_EQ(form->Menu.Desktop->Visible, c.disk);
    EXPECT_EQ(form->Menu.DesktopLine->Visible, c.disk);
    EXPECT_EQ(form->Menu.Favorites->Count(), c.favorites);
    EXPECT_EQ(form->Menu.Desktop->Count(), c.desktop);
    EXPECT_EQ(Registry().size(), static_cast<std::size_t>(c.favorites + c.desktop));
  }
}

TEST_F(RebuildMenuTest, AMissingDesktopFolderGivesAShownEmptySection) {
  form->Settings.Display.ShowDesktop = true;
  Rebuild();
  EXPECT_TRUE(form->Menu.Desktop->Visible);
  EXPECT_EQ(form->Menu.Desktop->Count(), 0);
}

TEST_F(RebuildMenuTest, WithoutAUserFolderTheTopLevelHoldsOnlyTheFixedItems) {
  AddFiles(User, 3);
  Rebuild();
  const std::string withEntries = Menu();
  form->Build.Rebuild("");
  EXPECT_TRUE(TopDynamic().empty());
  EXPECT_EQ(form->Menu.Popup.Items().Count(), 10);
  EXPECT_NE(Menu(), withEntries);
}

TEST_F(RebuildMenuTest, ASecondBuildRemovesExactlyWhatTheFirstAdded) {
  os.files.AddFile("C:\\Fav\\Sub\\x.url");
  os.files.AddFile("C:\\Fav\\Sub\\Deeper\\y.exe");
  os.files.AddFile("C:\\Fav\\f.txt");
  os.files.AddFile("C:\\Desk\\d.lnk");
  os.files.AddFile("C:\\User\\U1\\deep.txt");
  os.files.AddFolder("C:\\User\\Empty");
  AddFiles(User, 40);
  form->Settings.Display.ShowFavorites = true;
  form->Settings.Display.ShowDesktop = true;
  Rebuild();
  const std::string first = Menu();
  const int images = form->Menu.Images.Count();
  const std::vector<std::string> paths = Paths();
  const std::size_t kinds = form->Build.Extensions.Records().size();
  EXPECT_GT(images, 12);

  Rebuild();
  EXPECT_EQ(Menu(), first);
  EXPECT_EQ(form->Menu.Images.Count(), images);
  EXPECT_EQ(Paths(), paths);
  EXPECT_EQ(form->Build.Extensions.Records().size(), kinds);
}

TEST_F(RebuildMenuTest, ClearingLeavesTheFixedMenuAndTheBaseImages) {
  form->Settings.Display.ShowFavorites = true;
  form->Settings.Display.ShowDesktop = true;
  Rebuild();
  const std::string fixed = Menu();
  const std::string emptyCount = form->Menu.Count->Caption;
  ASSERT_EQ(form->Menu.Images.Count(), 12);

  os.files.AddFile("C:\\Fav\\Sub\\x.url");
  os.files.AddFile("C:\\Desk\\Sub\\d.lnk");
  os.files.AddFile("C:\\User\\U1\\deep.txt");
  AddFiles(User, 60);
  Rebuild();
  ASSERT_NE(Menu(), fixed);
  form->Menu.ClearEntries();
  // The count belongs to the build; clearing leaves it as it was.
  EXPECT_NE(form->Menu.Count->Caption, emptyCount);
  form->Menu.Count->Caption = emptyCount;
  EXPECT_EQ(Menu(), fixed);
  EXPECT_EQ(form->Menu.Images.Count(), 12);
  EXPECT_EQ(form->Menu.Count->Parent(), form->Menu.Information) << "the count item carries Tag 0 but is not a top-level item";
}

TEST_F(RebuildMenuTest, ClearingKeepsTheBaseImagesThemselves) {
  std::vector<Pixels> base;
  for (int i = 0; i < 12; ++i) base.push_back(form->Menu.Images.Image(i));
  AddFiles(User, 5);
  os.files.AddFile("C:\\User\\a.exe");
  Rebuild();
  form->Menu.ClearEntries();
  for (int i = 0; i < 12; ++i) EXPECT_EQ(form->Menu.Images.Image(i), base[static_cast<std::size_t>(i)]) << i;
}

TEST_F(RebuildMenuTest, ARebuildShowsWhatChangedOnDisk) {
  AddFiles(User, 2);
  Rebuild();
  os.files.Remove("C:\\User\\f1000.txt");
  os.files.AddFile("C:\\User\\new.exe");
  Rebuild();
  EXPECT_EQ(Paths(), (std::vector<std::string>{"C:\\User\\new.exe", "C:\\User\\f1001.txt"}));
  EXPECT_EQ(Captions(form->Menu.Popup.Items()).front(), "new.exe");
  EXPECT_EQ(TopDynamic().size(), 2u);
  EXPECT_EQ(form->Menu.Images.Count(), 14);
}

TEST_F(RebuildMenuTest, TheScreenIsAskedAgainAtEachPopupWithoutABuild) {
  AddFiles(User, 30);
  Rebuild();
  EXPECT_EQ(Columns(TopDynamic()), std::vector<int>{30}) << "a build sets no breaks";
  os.PopupMenu(form->Menu.Popup, {5, 5});
  EXPECT_EQ(form->Menu.MaxRows, 34);
  EXPECT_EQ(Columns(TopDynamic()), (std::vector<int>{27, 3}));
  os.app.screenHeight = 600;
  os.PopupMenu(form->Menu.Popup, {5, 5});
  EXPECT_EQ(form->Menu.MaxRows, 27);
  EXPECT_EQ(Columns(TopDynamic()), (std::vector<int>{20, 10}));
}

TEST_F(RebuildMenuTest, TheColumnHeightDividesTheScreenByTheRowHeightOfTheDpi) {
  // 22 pixels a row at 96 dpi; scaled with the dpi and rounded up elsewhere, so that a full
  // column stays within the screen.
  struct Case {
    int dpi;
    int screenHeight;
    int maxRows;
  };
  const Case cases[] = {
      {96, 768, 34},  {96, 1080, 49},  {120, 768, 27}, {120, 1080, 38},
      {144, 768, 23}, {144, 1080, 32}, {192, 768, 17}, {192, 1080, 24},
  };
  AddFiles(User, 60);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dpi << " dpi, " << c.screenHeight << " pixels");
    os.app.dpi = c.dpi;
    os.app.screenHeight = c.screenHeight;
    Rebuild();
    // The top level's first column leaves seven rows for the fixed items.
    EXPECT_EQ(Columns(TopShown()).front(), c.maxRows - 7);
    EXPECT_EQ(form->Menu.MaxRows, c.maxRows);
    EXPECT_LE(form->Menu.MaxRows * 22 * c.dpi, c.screenHeight * 96);
  }
}

TEST_F(RebuildMenuTest, AUserFolderInsideFavoritesIsRegisteredAgain) {
  AddFiles("C:\\Fav", 2);
  form->Settings.Display.ShowFavorites = true;
  form->Build.Rebuild(Fav);
  EXPECT_EQ(Paths(), (std::vector<std::string>{"C:\\Fav\\f1000.txt", "C:\\Fav\\f1001.txt", "C:\\Fav\\f1000.txt",
                                               "C:\\Fav\\f1001.txt"}));
  EXPECT_EQ(TopDynamic()[0]->Tag, 2);
  EXPECT_EQ(form->Menu.Favorites->Items(0).Tag, 0);
}

TEST(RebuildMenuEarlyEndTest, WithoutTheListsARebuildLeavesTheMenuAlone) {
  testing::TestPlatform os;
  os.app.desktopFolder = std::nullopt;  // start-up ends before the lists are made
  os.files.AddFile("C:\\User\\a.txt");
  MainForm form(os);
  ASSERT_FALSE(form.Build.Started());
  const int items = form.Menu.Popup.Items().Count();
  form.Build.Rebuild("C:\\User");
  EXPECT_EQ(form.Menu.Popup.Items().Count(), items);
  EXPECT_EQ(form.Menu.Count->Caption, text::CountInitial);
  EXPECT_EQ(form.Menu.Images.Count(), 12);
}

}  // namespace
}  // namespace kanpyon
