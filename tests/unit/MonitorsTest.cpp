// Menus on several monitors: each level is laid out when it shows, for the monitor it opens on
// (its work area's height for the rows per column, its width for the columns), at that
// monitor's scale, and in the look Windows' colour settings give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Look.h"
#include "platform/Monitor.h"
#include "tests/unit/BuildFixture.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

using platform::Look;
using platform::Monitor;

// A primary monitor of 1280 x 1024 with a taskbar of 40 pixels at the bottom, and a smaller
// one of 800 x 600 to its right.
const Monitor Large{{0, 0, 1280, 984}, 96, 16};
const Monitor Small{{1280, 0, 2080, 600}, 96, 16};

class MonitorsTest : public BuildTest {
 protected:
  void SetUp() override {
    BuildTest::SetUp();
    os.app.monitors = {Large, Small};
    form->Settings.Display.ShowFavorites = true;
  }

  // Pops the menu up at the point, opening the Favorites as the script says, and returns the
  // popup's record.
  const testing::PopupRecord& PopupAt(platform::Point at, const std::function<void(testing::OpenMenu&)>& script = {}) {
    if (script) os.menus.Then(script);
    os.PopupMenu(form->Menu.Popup, at);
    return os.menus.popups.back();
  }
};

TEST_F(MonitorsTest, TheTopLevelFitsTheMonitorOfThePoint) {
  // 60 entries: on the large monitor (984 / 22 = 44 rows) columns of 37 and 23; on the small
  // one (600 / 22 = 27 rows) 20, 21 and 19.
  AddFiles(User, 60);
  Rebuild();
  struct Case {
    platform::Point at;
    int maxRows;
    std::vector<int> columns;
  };
  const Case cases[] = {
      {{600, 500}, 44, {37, 23}},
      {{1700, 300}, 27, {20, 21, 19}},
      {{600, 1010}, 44, {37, 23}},   // on the taskbar: the nearest monitor, the one below it
      {{2500, 100}, 27, {20, 21, 19}},  // past every monitor: the nearest
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y);
    const testing::PopupRecord& popup = PopupAt(c.at);
    EXPECT_EQ(form->Menu.MaxRows, c.maxRows);
    EXPECT_EQ(Columns(TopDynamic()), c.columns);
    EXPECT_EQ(popup.monitor.work.left, c.maxRows == 27 ? 1280 : 0);
  }
}

TEST_F(MonitorsTest, ASubMenuFitsTheMonitorItOpensOn) {
  AddFiles("C:\\Fav", 100);
  Rebuild();
  // The menu pops up on the large monitor; the Favorites open beside it on the small one.
  const testing::PopupRecord& same = PopupAt({1200, 500}, [](testing::OpenMenu& menu) { menu.Open({text::Favorites}); });
  ASSERT_EQ(same.openedOn.size(), 1u);
  EXPECT_EQ(same.openedOn[0].work.left, 0);
  EXPECT_EQ(Columns(SubItems(*form->Menu.Favorites)), (std::vector<int>{44, 45, 11}));
  const testing::PopupRecord& beside =
      PopupAt({1200, 500}, [](testing::OpenMenu& menu) { menu.OpenOn(Small, {text::Favorites}); });
  ASSERT_EQ(beside.openedOn.size(), 1u);
  EXPECT_EQ(beside.openedOn[0].work.left, 1280);
  EXPECT_EQ(Columns(SubItems(*form->Menu.Favorites)), (std::vector<int>{27, 28, 28, 17}));
  EXPECT_EQ(form->Menu.MaxRows, 44) << "the top level's monitor gives MaxRows";
}

TEST_F(MonitorsTest, ColumnsWiderThanTheirMonitorBecomeOneColumnThereOnly) {
  // 200 entries of 9 bytes, 105 pixels an item: 6 columns (44 rows) take 674 pixels with the
  // fixed items, which the large monitor holds; on the small one 10 columns (27 rows) take
  // 1,110, wider than its 800.
  AddFiles(User, 200);
  Rebuild();
  PopupAt({600, 500});
  EXPECT_EQ(Columns(TopDynamic()).size(), 6u);
  PopupAt({1700, 300});
  EXPECT_EQ(Columns(TopDynamic()), std::vector<int>{200});
  PopupAt({600, 500});
  EXPECT_EQ(Columns(TopDynamic()).size(), 6u) << "back on the large monitor the columns come back";
}

TEST_F(MonitorsTest, EachMonitorsScaleSizesItsRowsAndItsImages) {
  // The small monitor at 150 %: rows of 33 pixels (600 / 33 = 18), captions measured at its dpi
  // beside images of 27 pixels. 40 entries make 4 columns: three of 9-byte captions
  // (6 * 9 + 27 + 33 = 114 pixels) and the last with the fixed items, whose widest is 12 bytes
  // (132 pixels): 6 + 3 * (114 + 4) + 132 = 492 in all (456 beside 18-pixel images).
  AddFiles(User, 40);
  Rebuild();
  for (const auto& [width, columns] :
       std::vector<std::pair<int, std::vector<int>>>{{492, {11, 12, 12, 5}}, {491, {40}}}) {
    SCOPED_TRACE(width);
    os.app.monitors[1] = {{1280, 0, 1280 + width, 600}, 144, 24};
    os.menus.measuredDpi.clear();
    const testing::PopupRecord& popup = PopupAt({1300, 300});
    EXPECT_EQ(popup.monitor.dpi, 144);
    EXPECT_EQ(form->Menu.MaxRows, 18);
    EXPECT_EQ(Columns(TopDynamic()), columns);
    ASSERT_FALSE(os.menus.measuredDpi.empty());
    for (const int dpi : os.menus.measuredDpi) EXPECT_EQ(dpi, 144);
  }
}

TEST_F(MonitorsTest, ABuildNeitherMeasuresNorBreaks) {
  AddFiles(User, 600);
  AddFiles("C:\\Fav", 600);
  Rebuild();
  EXPECT_TRUE(os.menus.measured.empty());
  EXPECT_EQ(Columns(TopDynamic()), std::vector<int>{600});
  EXPECT_EQ(Columns(SubItems(*form->Menu.Favorites)), std::vector<int>{600});
}

TEST_F(MonitorsTest, FixedSubMenusNeverBreak) {
  // A monitor too short for two rows: entries break at every item, the fixed items never.
  os.app.monitors = {{{0, 0, 1024, 30}, 96, 16}};
  AddFiles(User, 3);
  Rebuild();
  PopupAt({10, 10}, [&](testing::OpenMenu& menu) { menu.Open({text::MenuSettings}); });
  for (const TMenuItem* item : SubItems(*form->Menu.MenuSettings)) EXPECT_EQ(item->Break, TMenuBreak::mbNone) << item->Caption;
  EXPECT_EQ(Columns(TopDynamic()), (std::vector<int>{1, 1, 1}));
}

TEST_F(MonitorsTest, EveryPopupTakesTheLookOfTheColourSettings) {
  struct Case {
    bool appsUseLightTheme;
    bool highContrast;
    bool darkMenusSupported;
    Look look;
  };
  const Case cases[] = {
      {true, false, true, Look::Light},
      {false, false, true, Look::Dark},
      {false, false, false, Look::Light},  // a Windows without dark menus stays light
      {false, true, true, Look::HighContrast},  // high contrast wins over the dark mode
      {true, true, true, Look::HighContrast},
      {true, true, false, Look::HighContrast},
  };
  Rebuild();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.appsUseLightTheme << c.highContrast << c.darkMenusSupported);
    os.menus.colours = {c.appsUseLightTheme, c.highContrast, c.darkMenusSupported};
    EXPECT_EQ(PopupAt({10, 10}).look, c.look);
    EXPECT_EQ(platform::ChooseLook(os.menus.colours), c.look);
  }
}

TEST(MenuDirectionTest, TheMenuOpensAwayFromTheTaskbarAtAnyEdge) {
  // A monitor of 1280 x 1024 whose work area leaves 40 pixels for the taskbar at one edge.
  struct Case {
    const char* edge;
    platform::Rect work;
    platform::Point at;
    bool dropLeft;
    bool leftward;
    bool upward;
  };
  const Case cases[] = {
      {"bottom", {0, 0, 1280, 984}, {1200, 1000}, false, false, true},
      {"top", {0, 40, 1280, 1024}, {1200, 20}, false, false, false},
      {"left", {40, 0, 1280, 1024}, {20, 900}, false, false, false},
      {"right", {0, 0, 1240, 1024}, {1260, 900}, false, true, false},
      {"inside, left to right", {0, 0, 1280, 984}, {600, 500}, false, false, false},
      {"inside, right to left", {0, 0, 1280, 984}, {600, 500}, true, true, false},
      {"on the left taskbar, right to left", {40, 0, 1280, 1024}, {20, 900}, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edge);
    const platform::MenuDirection direction = platform::MenuDirectionAt(c.at.x, c.at.y, c.work, c.dropLeft);
    EXPECT_EQ(direction.leftward, c.leftward);
    EXPECT_EQ(direction.upward, c.upward);
  }
}

}  // namespace
}  // namespace kanpyon
