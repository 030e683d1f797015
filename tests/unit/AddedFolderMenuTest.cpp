// Added folders in a build: each a sub-menu of its own after ディスクトップ, listing its folder as
// Favorites is listed, watched like the other trees, and kept unavailable while it is not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/unit/BuildFixture.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

namespace attr = platform::attr;

class AddedFolderMenuTest : public BuildTest {
 protected:
  // The top level's items from the Desktop's to the line after it.
  std::vector<std::string> AfterTheDesktop() {
    std::vector<std::string> captions;
    TMenuItem& top = F().Menu.Popup.Items();
    int i = 0;
    while (&top.Items(i) != F().Menu.Desktop) ++i;
    for (++i; &top.Items(i) != F().Menu.DesktopLine; ++i) captions.push_back(top.Items(i).Caption);
    return captions;
  }
  TMenuItem& AddedRoot(int n) {
    TMenuItem& top = F().Menu.Popup.Items();
    int i = 0;
    while (&top.Items(i) != F().Menu.Desktop) ++i;
    return top.Items(i + 1 + n);
  }
};

TEST_F(AddedFolderMenuTest, EachStandsAfterTheDesktopInTheOrderAddedCaptionedAsExplorerNamesIt) {
  os.files.AddFile("D:\\Tools\\tool.exe");
  os.files.AddFile("E:\\Docs\\memo.txt");
  os.shell.displayNames["E:\\Docs"] = "\x83h\x83L\x83\x85\x83\x81\x83\x93\x83g";  // ドキュメント
  F().Settings.Display.ShowDesktop = true;
  F().Settings.AddedFolders = {"E:\\Docs", "D:\\Tools"};
  Rebuild();
  EXPECT_EQ(AfterTheDesktop(), (std::vector<std::string>{"\x83h\x83L\x83\x85\x83\x81\x83\x93\x83g", "Tools"}));
  EXPECT_TRUE(F().Menu.DesktopLine->Visible);
  EXPECT_EQ(Captions(AddedRoot(0)), std::vector<std::string>{"memo.txt"});
  EXPECT_EQ(Captions(AddedRoot(1)), std::vector<std::string>{"tool.exe"});
  EXPECT_EQ(AddedRoot(1).ImageIndex, FolderImage);
  // 「フォルダ削除」 lists them by the same names.
  EXPECT_TRUE(F().Menu.RemoveAddedFolder->Enabled);
  EXPECT_EQ(Captions(*F().Menu.RemoveAddedFolder), AfterTheDesktop());
}

TEST_F(AddedFolderMenuTest, ItListsItsFolderAsFavoritesIsListedWithSubMenusAndEntriesThatWork) {
  os.files.AddFile("D:\\Tools\\Sub\\deep.txt");
  os.files.AddFile("D:\\Tools\\hidden.txt", "", attr::Hidden);
  os.files.AddFile("D:\\Tools\\system.txt", "", attr::System);
  os.files.AddFile("D:\\Tools\\readme.txt");
  F().Settings.Display.AllFiles = false;  // filters the user folder only
  F().Settings.Display.ExeFiles = true;
  F().Settings.AddedFolders = {"D:\\Tools"};
  Rebuild();
  TMenuItem& root = AddedRoot(0);
  EXPECT_EQ(Captions(root), (std::vector<std::string>{"Sub", "readme.txt"}));
  EXPECT_EQ(Captions(root.Items(0)), std::vector<std::string>{"deep.txt"});
  // Its entries are entries like any other: their path for the shell's menu and a drag, the count.
  EXPECT_EQ(F().Menu.Popup.EntryPath(root.Items(1)), "D:\\Tools\\readme.txt");
  EXPECT_EQ(F().Menu.Count->Caption, std::string(text::CountPrefix) + "3" + text::CountSuffix);
  root.Items(1).Click();
  EXPECT_EQ(os.shell.opened, std::vector<std::string>{"D:\\Tools\\readme.txt"});
  // The root's own item stands for no entry.
  EXPECT_EQ(F().Menu.Popup.EntryPath(root), "");
}

TEST_F(AddedFolderMenuTest, WithTheDesktopHiddenTheLineAfterThemStaysAndWithoutThemItGoes) {
  os.files.AddFolder("D:\\Tools");
  F().Settings.AddedFolders = {"D:\\Tools"};
  Rebuild();
  EXPECT_FALSE(F().Menu.Desktop->Visible);
  EXPECT_TRUE(F().Menu.DesktopLine->Visible);
  F().Settings.AddedFolders.clear();
  Rebuild();
  EXPECT_FALSE(F().Menu.DesktopLine->Visible);
  EXPECT_FALSE(F().Menu.RemoveAddedFolder->Enabled);
  EXPECT_EQ(F().Menu.RemoveAddedFolder->Count(), 0);
}

TEST_F(AddedFolderMenuTest, AFolderNotThereStaysUnavailableAndShowsItsEntriesOnceItIsThere) {
  F().Settings.AddedFolders = {"Q:\\Stick\\Work"};
  Rebuild();
  EXPECT_EQ(AfterTheDesktop(), std::vector<std::string>{"Work"});
  EXPECT_FALSE(AddedRoot(0).Enabled);
  EXPECT_EQ(AddedRoot(0).Count(), 0);
  // Watched all the same, so its coming is seen.
  const std::vector<std::string> unwatched = os.watch.Unwatched();
  EXPECT_NE(std::find(unwatched.begin(), unwatched.end(), "Q:\\Stick\\Work"), unwatched.end());

  os.files.AddFile("Q:\\Stick\\Work\\plan.txt");
  os.shell.displayNames["Q:\\Stick\\Work"] = "Work (USB)";
  // The next opening tries the missing root again: it is there now, and the menu is built anew.
  F().FolderWatch.MenuOpening();
  os.app.RunQueue();
  os.app.AdvanceTime(TFolderWatch::QuietTime);
  EXPECT_TRUE(AddedRoot(0).Enabled);
  EXPECT_EQ(AddedRoot(0).Caption, "Work (USB)");
  EXPECT_EQ(Captions(AddedRoot(0)), std::vector<std::string>{"plan.txt"});
  EXPECT_EQ(F().Settings.AddedFolders, std::vector<std::string>{"Q:\\Stick\\Work"});
}

TEST_F(AddedFolderMenuTest, AddedFoldersAreWatchedWithTheOtherTreesAndWithWatchingOffNothingIs) {
  os.files.AddFile("D:\\Tools\\tool.exe");
  os.files.AddFolder(User);
  F().Settings.AddedFolders = {"D:\\Tools"};
  Rebuild();
  std::vector<std::string> watched = os.watch.Watched();
  EXPECT_NE(std::find(watched.begin(), watched.end(), "D:\\Tools"), watched.end());
  EXPECT_NE(std::find(watched.begin(), watched.end(), User), watched.end());

  F().Settings.Behaviour.watchFolders = false;
  Rebuild();
  EXPECT_EQ(os.watch.Watched(), std::vector<std::string>{});
  EXPECT_EQ(os.watch.Unwatched(), std::vector<std::string>{});
  // A file made now is not seen; the menu follows at メニュー更新.
  os.files.AddFile("D:\\Tools\\new.exe");
  os.watch.Change("D:\\Tools\\new.exe");
  os.app.RunQueue();
  os.app.AdvanceTime(TFolderWatch::LongestWait);
  EXPECT_EQ(Captions(AddedRoot(0)), std::vector<std::string>{"tool.exe"});
  F().Menu.UpdateMenu->Click();
  EXPECT_EQ(Captions(AddedRoot(0)), (std::vector<std::string>{"new.exe", "tool.exe"}));
}

TEST_F(AddedFolderMenuTest, TheirSubMenusCountAmongTheRowsBelowTheUserFoldersColumns) {
  AddFiles(User, 200);
  for (const char* folder : {"D:\\A", "D:\\B", "D:\\C"}) os.files.AddFolder(folder);
  Rebuild();
  const std::vector<int> without = Columns(TopShown());
  F().Settings.AddedFolders = {"D:\\A", "D:\\B", "D:\\C"};
  Rebuild();
  const std::vector<int> with = Columns(TopShown());
  ASSERT_GE(without.size(), 2u);
  ASSERT_EQ(with.size(), without.size() + 1);
  // Each column of the user folder's entries is three rows shorter, for the three sub-menus that
  // stand below the last one.
  for (std::size_t i = 0; i + 1 < without.size(); ++i) EXPECT_EQ(with[i], without[i] - 3) << i;
  // None of the added folders' items breaks a column.
  for (int n = 0; n < 3; ++n) EXPECT_EQ(AddedRoot(n).Break, TMenuBreak::mbNone);
}

}  // namespace
}  // namespace kanpyon
