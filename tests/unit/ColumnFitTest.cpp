// Menus no wider than the screen: a level whose columns would not fit loses its breaks, one that
// fits keeps the columns of the row rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ColumnFit.h"
#include "tests/unit/BuildFixture.h"

namespace kanpyon {
namespace {

class ColumnFitTest : public BuildTest {
 protected:
  // Files whose names are `length` bytes long (the test platform draws 6 pixels a byte).
  void AddLongFiles(const std::string& folder, int count, std::size_t length) {
    for (int i = 0; i < count; ++i) {
      std::string name = "f" + std::to_string(1000 + i);
      name += std::string(length - name.size() - 4, 'x') + ".txt";
      os.files.AddFile(folder + "\\" + name);
    }
  }

  // An item of n caption bytes beside an 18-pixel image: 6 n + 18 + 33 on the test platform.
  static int ItemWidth(int bytes) { return 6 * bytes + 18 + 33; }
};

TEST_F(ColumnFitTest, AMenuThatFitsTheScreenKeepsItsColumns) {
  form->Settings.Display.ShowFavorites = true;
  AddFiles("C:\\Fav", 100);
  AddFiles(User, 60);
  Rebuild();
  EXPECT_EQ(Columns(TopShown()), (std::vector<int>{27, 28, 5}));
  EXPECT_EQ(Columns(ShownItems(*form->Menu.Favorites)), (std::vector<int>{34, 35, 31}));
}

TEST_F(ColumnFitTest, AUserFolderOfSixHundredEntriesBecomesOneColumnWithTheFixedItems) {
  AddFiles(User, 600);
  Rebuild();
  // 22 columns of 111 pixels would need 2,530 of the screen's 1,024.
  EXPECT_EQ(Columns(TopShown()), std::vector<int>{600});
  TMenuItem& top = form->Menu.Popup.Items();
  for (int i = 0; i < top.Count(); ++i) {
    SCOPED_TRACE(top.Items(i).Caption);
    EXPECT_EQ(top.Items(i).Break, TMenuBreak::mbNone);
  }
}

TEST_F(ColumnFitTest, EachLevelIsJudgedByItsOwnColumns) {
  struct Case {
    int favorites;
    int user;
    std::vector<int> favoriteColumns;
    std::vector<int> topColumns;
  };
  const Case cases[] = {
      {600, 60, {600}, {27, 28, 5}},
      {100, 600, {34, 35, 31}, {600}},
  };
  form->Settings.Display.ShowFavorites = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.favorites);
    RemoveTree("C:\\Fav");
    RemoveTree(User);
    AddFiles("C:\\Fav", c.favorites);
    AddFiles(User, c.user);
    Rebuild();
    EXPECT_EQ(Columns(ShownItems(*form->Menu.Favorites)), c.favoriteColumns);
    EXPECT_EQ(Columns(TopShown()), c.topColumns);
  }
}

TEST_F(ColumnFitTest, TheWidestItemOfEachColumnTheGapsAndTheFrameMakeTheWidth) {
  // A sub-folder of 60 long names: columns of 34 and 26 items. Its width is the frame, the two
  // columns' widest items and one gap; one pixel less of screen and it is one column.
  AddLongFiles(User + std::string("\\Dir"), 59, 40);
  os.files.AddFile(User + std::string("\\Dir\\") + "f" + std::string(55, 'y') + ".txt");
  const int width = 6 + ItemWidth(40) + 4 + ItemWidth(60);
  struct Case {
    int screenWidth;
    std::vector<int> columns;
  };
  const Case cases[] = {{width, {34, 26}}, {width - 1, {60}}, {1024, {34, 26}}, {300, {60}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screenWidth);
    os.app.screenWidth = c.screenWidth;
    Rebuild();
    TMenuItem& dir = *TopDynamic().front();
    ASSERT_EQ(dir.Count(), 60);
    EXPECT_EQ(Columns(ShownItems(dir)), c.columns);
  }
}

TEST_F(ColumnFitTest, TheFixedItemsCountInTheLastColumnOfTheTopLevel) {
  // 28 entries of 9 bytes: a column of 27, and the 28th with the fixed items, whose widest is
  // "メニュー設定" (12 bytes).
  AddFiles(User, 28);
  const int width = 6 + ItemWidth(9) + 4 + ItemWidth(12);
  for (const auto& [screenWidth, columns] :
       std::vector<std::pair<int, std::vector<int>>>{{width, {27, 1}}, {width - 1, {28}}}) {
    SCOPED_TRACE(screenWidth);
    os.app.screenWidth = screenWidth;
    Rebuild();
    EXPECT_EQ(Columns(TopShown()), columns);
  }
}

TEST_F(ColumnFitTest, ImagesOfTheDpiWidenEveryItem) {
  // At 192 dpi: images of 36 pixels and columns of 17 rows. 100 entries of 9 bytes make 6
  // columns of 123 pixels: 764 with the gaps and the frame.
  os.app.dpi = 192;
  os.app.smallIconSize = 32;
  Start();
  form->Build.FavoritesFolder = Fav;
  form->Settings.Display = DisplaySettings{};
  form->Settings.Display.ShowFavorites = true;
  AddFiles("C:\\Fav", 100);
  for (const auto& [screenWidth, columns] : std::vector<std::pair<int, std::vector<int>>>{
           {764, {17, 18, 18, 18, 18, 11}}, {763, {100}}}) {
    SCOPED_TRACE(screenWidth);
    os.app.screenWidth = screenWidth;
    form->Build.Rebuild("");
    EXPECT_EQ(Columns(ShownItems(*form->Menu.Favorites)), columns);
  }
}

TEST_F(ColumnFitTest, ALevelWithoutBreaksIsNotMeasured) {
  form->Settings.Display.ShowFavorites = true;
  AddFiles("C:\\Fav", 34);
  AddFiles(User, 27);
  Rebuild();
  EXPECT_EQ(Columns(TopShown()), std::vector<int>{27});
  EXPECT_EQ(Columns(ShownItems(*form->Menu.Favorites)), std::vector<int>{34});
  EXPECT_TRUE(os.menus.measured.empty()) << os.menus.measured.size() << " captions measured";
}

TEST_F(ColumnFitTest, MeasuringStopsOnceTheColumnsArePastTheScreen) {
  AddFiles(User, 600);
  Rebuild();
  EXPECT_TRUE(os.menus.measured.empty()) << "a build measures nothing";
  Shown(form->Menu.Popup.Items());
  // Nine columns of 111 pixels are past 1,024 already.
  EXPECT_LE(os.menus.measured.size(), 10u * 28u);
  EXPECT_FALSE(os.menus.measured.empty());
}

TEST_F(ColumnFitTest, HiddenItemsTakeNoRoom) {
  // A hidden item's long caption does not widen its column, and its break starts none.
  TMenuItem level;
  auto add = [&](const std::string& caption, TMenuBreak brk, bool visible) {
    auto item = std::make_unique<TMenuItem>(caption, 0);
    item->Break = brk;
    item->Visible = visible;
    level.Add(std::move(item));
  };
  add("aaaa", TMenuBreak::mbNone, true);
  add(std::string(100, 'h'), TMenuBreak::mbNone, false);
  add("bb", TMenuBreak::mbBarBreak, false);
  add("cccccc", TMenuBreak::mbBarBreak, true);
  EXPECT_EQ(ColumnsWidth(level, 18, 96, 10000, os), 6 + ItemWidth(4) + 4 + ItemWidth(6));
}

}  // namespace
}  // namespace kanpyon
