// The second phase of the folder scan: items, tags, column breaks, images and the icon cache.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/MenuImages.h"
#include "tests/unit/BuildFixture.h"

namespace kanpyon {
namespace {

class MenuItemsTest : public BuildTest {
 protected:
  // Every dynamic item of the menu, at any depth.
  std::vector<TMenuItem*> AllDynamic() {
    std::vector<TMenuItem*> items;
    for (TMenuItem* item : TopDynamic()) Collect(*item, items);
    for (int i = 0; i < form->Menu.Favorites->Count(); ++i) Collect(form->Menu.Favorites->Items(i), items);
    for (int i = 0; i < form->Menu.Desktop->Count(); ++i) Collect(form->Menu.Desktop->Items(i), items);
    return items;
  }

  static void Collect(TMenuItem& item, std::vector<TMenuItem*>& items) {
    items.push_back(&item);
    for (int i = 0; i < item.Count(); ++i) Collect(item.Items(i), items);
  }

  // The single sub-menu item whose caption is given.
  static TMenuItem& Child(const TMenuItem& parent, const std::string& caption) {
    for (int i = 0; i < parent.Count(); ++i) {
      if (parent.Items(i).Caption == caption) return parent.Items(i);
    }
    throw std::runtime_error("no item " + caption);
  }
};

TEST_F(MenuItemsTest, UserEntriesStandAtTheTopInRegistryOrderBeforeTheFixedItems) {
  os.files.AddFile("C:\\User\\c.txt");
  os.files.AddFile("C:\\User\\Tool.exe");
  os.files.AddFolder("C:\\User\\Dir");
  Rebuild();
  const TMenuItem& top = form->Menu.Popup.Items();
  ASSERT_GE(top.Count(), 4);
  EXPECT_EQ(top.Items(0).Caption, "Dir");
  EXPECT_EQ(top.Items(1).Caption, "Tool.exe");
  EXPECT_EQ(top.Items(2).Caption, "c.txt");
  EXPECT_EQ(&top.Items(3), form->Menu.UserFolderLine);
}

TEST_F(MenuItemsTest, EveryTagIsTheEntrysRegistryPosition) {
  os.files.AddFile("C:\\Fav\\Sub\\x.url");
  os.files.AddFile("C:\\Fav\\f.txt");
  os.files.AddFile("C:\\Desk\\d.lnk");
  os.files.AddFile("C:\\User\\U1\\U2\\deep.txt");
  os.files.AddFile("C:\\User\\u.exe");
  form->Settings.Display.ShowFavorites = true;
  form->Settings.Display.ShowDesktop = true;
  Rebuild();
  const std::vector<TMenuItem*> items = AllDynamic();
  ASSERT_EQ(items.size(), Registry().size());
  std::vector<bool> seen(Registry().size(), false);
  for (const TMenuItem* item : items) {
    ASSERT_GE(item->Tag, 0);
    ASSERT_LT(item->Tag, static_cast<int>(Registry().size()));
    EXPECT_EQ(Registry()[static_cast<std::size_t>(item->Tag)].caption, item->Caption);
    EXPECT_FALSE(seen[static_cast<std::size_t>(item->Tag)]) << "tag " << item->Tag << " twice";
    seen[static_cast<std::size_t>(item->Tag)] = true;
  }
}

TEST_F(MenuItemsTest, AFolderWithEntriesIsASubMenuAndAnEmptyOneIsClickable) {
  os.files.AddFile("C:\\User\\Full\\inner.txt");
  os.files.AddFolder("C:\\User\\Empty");
  Rebuild();
  TMenuItem& full = Child(form->Menu.Popup.Items(), "Full");
  EXPECT_EQ(Captions(full), std::vector<std::string>{"inner.txt"});
  EXPECT_FALSE(full.OnClick);
  EXPECT_EQ(full.ImageIndex, 11);
  EXPECT_TRUE(full.Items(0).OnClick);
  TMenuItem& empty = Child(form->Menu.Popup.Items(), "Empty");
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_TRUE(empty.OnClick);
  EXPECT_EQ(empty.ImageIndex, 11);
}

TEST_F(MenuItemsTest, AFolderWhoseFilesAreAllFilteredOutIsClickable) {
  os.files.AddFile("C:\\User\\Docs\\x.doc");
  form->Settings.Display.AllFiles = false;
  Rebuild();
  TMenuItem& docs = Child(form->Menu.Popup.Items(), "Docs");
  EXPECT_EQ(docs.Count(), 0);
  EXPECT_TRUE(docs.OnClick);
}

TEST_F(MenuItemsTest, ChoosingAFileOrAnEmptyFolderOpensItsPath) {
  os.files.AddFile("C:\\User\\Dir\\inner.txt");
  os.files.AddFolder("C:\\User\\Empty");
  Rebuild();
  TMenuItem& dir = Child(form->Menu.Popup.Items(), "Dir");
  dir.Items(0).Click();
  Child(form->Menu.Popup.Items(), "Empty").Click();
  EXPECT_EQ(os.shell.opened, (std::vector<std::string>{"C:\\User\\Dir\\inner.txt", "C:\\User\\Empty"}));
}

// Names whose caption is "-": a folder, a file without extension, and a shortcut and an internet
// shortcut, whose captions drop the extension. Each is an entry like any other, wherever it stands.
TEST_F(MenuItemsTest, EntriesCaptionedDashAreEntriesNeverSeparators) {
  // A folder "-" (holding a file "-") at the top level, a file "-" in the Favorites' sub-menu.
  for (const char* name : {"C:\\User\\-\\-", "C:\\User\\-.lnk", "C:\\User\\-.url", "C:\\Fav\\-",
                           "C:\\Fav\\-.lnk", "C:\\Fav\\-.url"}) {
    os.files.AddFile(name);
  }
  form->Settings.Display.ShowFavorites = true;
  Rebuild();
  const std::vector<TMenuItem*> top = TopDynamic();
  ASSERT_EQ(top.size(), 3u);
  TMenuItem& folder = *top.front();
  ASSERT_EQ(folder.Count(), 1);
  EXPECT_FALSE(folder.OnClick);
  std::vector<TMenuItem*> entries = {&folder.Items(0), top[1], top[2]};
  for (TMenuItem* item : SubItems(*form->Menu.Favorites)) entries.push_back(item);
  ASSERT_EQ(entries.size(), 6u);
  for (TMenuItem* item : top) {
    EXPECT_EQ(item->Caption, "-");
    EXPECT_FALSE(item->IsLine());
  }
  for (TMenuItem* item : entries) {
    SCOPED_TRACE(Registry()[static_cast<std::size_t>(item->Tag)].path);
    EXPECT_EQ(item->Caption, "-");
    EXPECT_FALSE(item->IsLine());
    EXPECT_TRUE(item->OnClick);
  }

  // Each can be chosen, with every entry of its menu in sight, the separator below the user
  // folder's entries too.
  std::vector<std::string> chosen;
  for (TMenuItem* item : entries) {
    os.menus.Then([item](testing::OpenMenu& menu) { menu.Choose(*item); });
    os.PopupMenu(form->Menu.Popup, {});
    for (TMenuItem* shown : top) EXPECT_TRUE(shown->Visible);
    for (TMenuItem* sibling : entries) {
      if (sibling->Parent() == item->Parent()) {
        EXPECT_TRUE(sibling->Visible);
      }
    }
    EXPECT_TRUE(form->Menu.UserFolderLine->Visible);
    os.app.RunQueue();
    chosen.push_back(Registry()[static_cast<std::size_t>(item->Tag)].path);
  }
  EXPECT_EQ(os.shell.opened, chosen);
}

TEST_F(MenuItemsTest, ColumnsBreakAfterMaxRowsInSubMenusAndSevenRowsEarlierAtTheTop) {
  struct Case {
    int screenHeight;
    int subEntries;
    std::vector<int> subColumns;
    int topEntries;
    std::vector<int> topColumns;
  };
  const Case cases[] = {
      {768, 100, {34, 35, 31}, 60, {27, 28, 5}},
      {768, 34, {34}, 27, {27}},
      {768, 35, {34, 1}, 28, {27, 1}},
      {600, 60, {27, 28, 5}, 21, {20, 1}},
      {154, 3, {3}, 3, {1, 1, 1}},  // MaxRows 7: every top-level item starts a column
      {21, 3, {1, 1, 1}, 2, {1, 1}},  // MaxRows 0
  };
  form->Settings.Display.ShowFavorites = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screenHeight);
    RemoveTree("C:\\Fav");
    RemoveTree("C:\\User");
    AddFiles("C:\\Fav", c.subEntries);
    AddFiles("C:\\User", c.topEntries);
    os.app.screenHeight = c.screenHeight;
    Rebuild();
    EXPECT_EQ(Columns(ShownItems(*form->Menu.Favorites)), c.subColumns);
    EXPECT_EQ(Columns(TopShown()), c.topColumns);
    EXPECT_EQ(form->Menu.MaxRows, c.screenHeight / 22);
  }
}

TEST_F(MenuItemsTest, EachSubMenuCountsItsOwnRows) {
  // A sub-folder's items do not move the breaks of the menu that holds it.
  AddFiles("C:\\User\\A", 40);
  AddFiles("C:\\User", 30);
  Rebuild();
  const std::vector<TMenuItem*> top = TopShown();
  EXPECT_EQ(Columns(ShownItems(*top[0])), (std::vector<int>{34, 6}));
  EXPECT_EQ(Columns(top), (std::vector<int>{27, 4}));
}

TEST_F(MenuItemsTest, FoldersShowTheFolderImageAndNeverAskTheShell) {
  os.files.AddFolder("C:\\User\\A");
  os.files.AddFolder("C:\\User\\B.exe");
  Rebuild();
  for (TMenuItem* item : TopDynamic()) EXPECT_EQ(item->ImageIndex, 11);
  for (const Entry& rec : Registry()) EXPECT_FALSE(rec.ownIcon);
  EXPECT_EQ(form->Menu.Images.Count(), 12);
  EXPECT_TRUE(os.shell.iconCalls.empty());
}

TEST_F(MenuItemsTest, OtherFilesShareOneIconPerExtensionWithinABuild) {
  os.files.AddFile("C:\\Fav\\a.txt");
  os.files.AddFile("C:\\User\\Sub\\b.TXT");
  os.files.AddFile("C:\\User\\c.doc");
  form->Settings.Display.ShowFavorites = true;
  Rebuild();
  const Entry& a = *EntryAt("C:\\Fav\\a.txt");
  const Entry& b = *EntryAt("C:\\User\\Sub\\b.TXT");
  const Entry& c = *EntryAt("C:\\User\\c.doc");
  EXPECT_TRUE(a.ownIcon);
  EXPECT_FALSE(b.ownIcon);
  EXPECT_TRUE(c.ownIcon);
  EXPECT_EQ(form->Menu.Favorites->Items(0).ImageIndex, 12);
  EXPECT_EQ(Child(form->Menu.Popup.Items(), "Sub").Items(0).ImageIndex, 12);
  EXPECT_EQ(Child(form->Menu.Popup.Items(), "c.doc").ImageIndex, 13);
  EXPECT_EQ(form->Menu.Images.Count(), 14);
  const auto& shared = form->Build.Extensions.Records();
  ASSERT_EQ(shared.size(), 2u);
  EXPECT_EQ(shared[0].ext, "TXT");
  EXPECT_EQ(shared[0].image, 12);
  EXPECT_EQ(shared[1].ext, "DOC");
}

TEST_F(MenuItemsTest, ExeUrlLnkAndFilesWithoutExtensionEachGetAnImage) {
  for (const char* name : {"a.exe", "b.EXE", "c.url", "d.url", "e.lnk", "f.lnk", "g", "h"}) {
    os.files.AddFile(std::string("C:\\User\\") + name);
  }
  Rebuild();
  std::vector<int> images;
  for (TMenuItem* item : TopDynamic()) images.push_back(item->ImageIndex);
  EXPECT_EQ(images, (std::vector<int>{12, 13, 14, 15, 16, 17, 18, 19}));
  for (const Entry& rec : Registry()) EXPECT_TRUE(rec.ownIcon) << rec.path;
  EXPECT_EQ(form->Menu.Images.Count(), 20);
  EXPECT_EQ(form->Build.Extensions.Records().size(), 8u);
}

TEST_F(MenuItemsTest, NoIconFromTheShellStillTakesAnImageAndGivesAnEmptyPicture) {
  os.files.AddFile("C:\\User\\a.xyz");
  os.files.AddFile("C:\\User\\b.xyz");
  os.shell.SetExtensionIcon("XYZ", std::nullopt);
  Rebuild();
  EXPECT_TRUE(EntryAt("C:\\User\\a.xyz")->ownIcon);
  EXPECT_FALSE(EntryAt("C:\\User\\b.xyz")->ownIcon);
  ASSERT_EQ(form->Menu.Images.Count(), 13);
  LoadIcons();
  EXPECT_FALSE(form->Menu.Images.Pending(12));
  const Pixels& picture = form->Menu.Images.Image(12);
  EXPECT_EQ(picture, Pixels(18, 18, 0));
}

TEST_F(MenuItemsTest, ACachedFailedAddMakesEveryFileOfThatExtensionFetchAgain) {
  os.files.AddFile("C:\\User\\a.txt");
  os.files.AddFile("C:\\User\\b.txt");
  os.files.AddFile("C:\\User\\c.doc");
  Rebuild();
  // What a build leaves when adding an icon failed: -1 recorded for the extension.
  form->Menu.ClearEntries();
  ExtensionImages& shared = form->Build.Extensions;
  shared.Clear();
  shared.Add("TXT", -1);
  shared.Add("DOC", 7);
  EXPECT_EQ(shared.Search("TXT"), -1);
  EXPECT_EQ(shared.Search("DOC"), 7);
  EXPECT_EQ(shared.Search("doc"), -1) << "the lookup is case-sensitive";
  EXPECT_EQ(shared.Search(""), -1);

  // The user folder listed again with these records, as a build gives its entries their images.
  MenuImages images(form->Icons, shared);
  form->Entries.Rebuild({{RootKind::UserFolder, User, false}}, FileFilter(form->Settings.Display), images);
  EXPECT_TRUE(EntryAt("C:\\User\\a.txt")->ownIcon);
  EXPECT_TRUE(EntryAt("C:\\User\\b.txt")->ownIcon);
  EXPECT_FALSE(EntryAt("C:\\User\\c.doc")->ownIcon);
  std::vector<int> indices;
  for (const Entry& entry : form->Entries.TopOf(0)) indices.push_back(entry.image);
  EXPECT_EQ(indices, (std::vector<int>{12, 13, 7}));
  EXPECT_EQ(form->Build.Extensions.Records().size(), 4u);
}

TEST_F(MenuItemsTest, TheSharedImageIsTheFirstRecordOfAnExtension) {
  ExtensionImages& shared = form->Build.Extensions;
  shared.Add("", 20);
  shared.Add("TXT", 12);
  shared.Add("TXT", 15);
  EXPECT_EQ(shared.Search("TXT"), 12);
  EXPECT_EQ(shared.Search(""), -1);
  EXPECT_EQ(form->Build.Extensions.Records().size(), 3u);
}

TEST_F(MenuItemsTest, ALinkBackToAnAncestorIsListedButNotOpenedAgain) {
  os.files.AddFile("C:\\User\\A\\a.txt");
  os.files.AddLink("C:\\User\\A\\Back", "C:\\User");
  os.files.AddLink("C:\\User\\A\\Self", "C:\\User\\A");
  os.files.AddFile("C:\\Other\\o.txt");
  os.files.AddLink("C:\\Other\\Loop", "C:\\Other");
  os.files.AddLink("C:\\User\\Elsewhere", "C:\\Other");
  Rebuild();
  TMenuItem& a = Child(form->Menu.Popup.Items(), "A");
  EXPECT_EQ(Captions(a), (std::vector<std::string>{"Back", "Self", "a.txt"}));
  for (const char* name : {"Back", "Self"}) {
    SCOPED_TRACE(name);
    TMenuItem& link = Child(a, name);
    EXPECT_EQ(link.Count(), 0);
    EXPECT_TRUE(link.OnClick);
    EXPECT_EQ(link.ImageIndex, 11);
  }
  // A link to another place still opens up, and a loop inside it is cut there.
  TMenuItem& elsewhere = Child(form->Menu.Popup.Items(), "Elsewhere");
  EXPECT_EQ(Captions(elsewhere), (std::vector<std::string>{"Loop", "o.txt"}));
  EXPECT_EQ(Child(elsewhere, "Loop").Count(), 0);
  EXPECT_NE(EntryAt("C:\\User\\Elsewhere\\o.txt"), nullptr);
  EXPECT_EQ(Registry().size(), 7u);
}

TEST_F(MenuItemsTest, ALoopIsCutAlsoWhenTheRootIsReachedThroughALink) {
  os.files.AddFile("C:\\Real\\Sub\\s.txt");
  os.files.AddLink("C:\\Real\\Sub\\Up", "C:\\Real");
  os.files.AddLink("C:\\Alias", "C:\\Real");
  form->Build.Rebuild("C:\\Alias");
  TMenuItem& sub = Child(form->Menu.Popup.Items(), "Sub");
  EXPECT_EQ(Captions(sub), (std::vector<std::string>{"Up", "s.txt"}));
  EXPECT_EQ(Child(sub, "Up").Count(), 0);
}

TEST_F(MenuItemsTest, ALinkToAFolderWhoseNameDiffersOnlyInASecondByteOpensUp) {
  // ア is 83 41 and ヂ is 83 61: upper-casing their second bytes would make them one name, and
  // the link to ヂ inside ア a link back to ア. ヂ is hidden, so it is listed only through the link.
  const std::string a = "\x83\x41";
  const std::string di = "\x83\x61";
  os.files.AddFolder("C:\\User\\" + di, platform::attr::Hidden);
  os.files.AddFile("C:\\User\\" + di + "\\d.txt");
  os.files.AddLink("C:\\User\\" + a + "\\Link", "C:\\User\\" + di);
  os.files.AddLink("C:\\User\\" + di + "\\Self", "C:\\User\\" + di);
  Rebuild();
  TMenuItem& link = Child(Child(form->Menu.Popup.Items(), a), "Link");
  EXPECT_EQ(Captions(link), (std::vector<std::string>{"Self", "d.txt"}));
  EXPECT_EQ(Child(link, "Self").Count(), 0) << "a link back to the folder itself is still cut";
}

// A folder reached a second time through a link in one build is listed there as an item that
// opens it (in Explorer), as a link back to a folder above it is: a sub-menu of it would show it
// empty, and listing it again lets links that lead to one folder twice multiply with every level.
TEST_F(MenuItemsTest, TwoLinksToOnePlaceOpenItOnceAndTheSecondIsChosen) {
  os.files.AddFile("C:\\Shared\\s.txt");
  os.files.AddLink("C:\\User\\L1", "C:\\Shared");
  os.files.AddLink("C:\\User\\L2", "C:\\Shared");
  Rebuild();
  EXPECT_EQ(Captions(Child(form->Menu.Popup.Items(), "L1")), std::vector<std::string>{"s.txt"});
  TMenuItem& second = Child(form->Menu.Popup.Items(), "L2");
  EXPECT_EQ(second.Count(), 0);
  EXPECT_TRUE(second.OnClick);
  EXPECT_EQ(Registry().size(), 3u);
}

// Each level's two links lead to the next level: 2^levels ways to the last one, each folder
// listed once.
TEST_F(MenuItemsTest, ATreeThatDoublesThroughLinksListsEachFolderOnce) {
  constexpr int Levels = 12;
  const auto level = [](int n) { return n == 0 ? std::string(User) : "C:\\Deep\\L" + std::to_string(n); };
  os.files.AddFile(level(Levels) + "\\end.txt");
  for (int n = 0; n < Levels; ++n) {
    os.files.AddLink(level(n) + "\\a", level(n + 1));
    os.files.AddLink(level(n) + "\\b", level(n + 1));
  }
  Rebuild();
  EXPECT_EQ(Registry().size(), 2u * Levels + 1);
  const TMenuItem* item = &form->Menu.Popup.Items();
  for (int n = 0; n < Levels; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Child(*item, "b").Count(), 0) << "the second way to the next level";
    EXPECT_TRUE(Child(*item, "b").OnClick);
    item = &Child(*item, "a");
  }
  EXPECT_EQ(Captions(*item), std::vector<std::string>{"end.txt"});
}

// Once per build, over every root: the Favorites list the shared folder first.
TEST_F(MenuItemsTest, ALinkToAFolderAnotherRootListedIsChosen) {
  os.files.AddFile("C:\\Shared\\s.txt");
  os.files.AddLink("C:\\Fav\\Tools", "C:\\Shared");
  os.files.AddLink("C:\\User\\Tools", "C:\\Shared");
  form->Settings.Display.ShowFavorites = true;
  Rebuild();
  EXPECT_EQ(Captions(Child(*form->Menu.Favorites, "Tools")), std::vector<std::string>{"s.txt"});
  EXPECT_EQ(Child(form->Menu.Popup.Items(), "Tools").Count(), 0);
  EXPECT_TRUE(Child(form->Menu.Popup.Items(), "Tools").OnClick);
}

}  // namespace
}  // namespace kanpyon
