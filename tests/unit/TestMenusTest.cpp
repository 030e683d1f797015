// The scripted popup menus of the test platform, which the other tests rely on.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/testing/TestPlatform.h"
#include "tests/support/ReportedExceptions.h"
#include "ui/MenuItem.h"

namespace kanpyon::testing {
namespace {

using Captions = std::vector<std::string>;

struct Fixture {
  TestPlatform platform;
  TPopupMenu menu;
  std::vector<std::string> clicks;
  std::vector<int> open_at_click;  // menus still open when each click ran

  // The message loop delivers the clicks the menus posted.
  void Deliver() { platform.app.RunQueue(); }

  TMenuItem& Add(TMenuItem& level, const std::string& caption) {
    TMenuItem& item = level.Add(std::make_unique<TMenuItem>(caption));
    item.OnClick = [this](TMenuItem& sender) {
      open_at_click.push_back(platform.menus.open);
      clicks.push_back(sender.Caption);
    };
    return item;
  }

  // - a - - sub(- x - y -) manual(- m -) -
  Fixture() {
    TMenuItem& top = menu.Items();
    Add(top, "-");
    Add(top, "a");
    Add(top, "-");
    Add(top, "-");
    TMenuItem& sub = Add(top, "sub");
    for (const char* caption : {"-", "x", "-", "y", "-"}) Add(sub, caption);
    TMenuItem& manual = Add(top, "manual");
    manual.AutoLineReduction = TMenuAutoFlag::maManual;
    for (const char* caption : {"-", "m", "-"}) Add(manual, caption);
    Add(top, "-");
  }
};

TEST(TestMenusTest, RecordsThePopupAndReducesTheTopLevelAsItOpens) {
  Fixture f;
  f.platform.PopupMenu(f.menu, {12, 34});
  ASSERT_EQ(f.platform.menus.popups.size(), 1u);
  const PopupRecord& popup = f.platform.menus.popups[0];
  EXPECT_EQ(popup.menu, &f.menu);
  EXPECT_EQ(popup.at.x, 12);
  EXPECT_EQ(popup.at.y, 34);
  EXPECT_EQ(popup.shape, (Captions{"a", "-", "sub", "manual"}));
  EXPECT_EQ(popup.chosen, nullptr);
  EXPECT_TRUE(f.clicks.empty());
  // Sub-menus nobody opened keep their separators.
  EXPECT_EQ(Shape(f.menu.Items().Items(4)), (Captions{"-", "x", "-", "y", "-"}));
}

TEST(TestMenusTest, AManualMenuKeepsItsTopLevel) {
  Fixture f;
  f.menu.AutoLineReduction = TMenuAutoFlag::maManual;
  f.platform.PopupMenu(f.menu, {});
  EXPECT_EQ(f.platform.menus.popups[0].shape, (Captions{"-", "a", "-", "-", "sub", "manual", "-"}));
}

TEST(TestMenusTest, ChoosingOpensTheSubMenusOnTheWayAndTheLoopClicksAfterClosing) {
  Fixture f;
  f.platform.menus.ThenChoose({"sub", "y"});
  f.platform.PopupMenu(f.menu, {});
  EXPECT_TRUE(f.clicks.empty()) << "the click waits for the message loop";
  f.Deliver();
  EXPECT_EQ(f.clicks, (Captions{"y"}));
  EXPECT_EQ(f.open_at_click, (std::vector<int>{0}));
  const PopupRecord& popup = f.platform.menus.popups[0];
  EXPECT_EQ(popup.chosen, &f.menu.Items().Items(4).Items(3));
  ASSERT_EQ(popup.opened.size(), 1u);
  EXPECT_EQ(popup.opened[0], &f.menu.Items().Items(4));
  EXPECT_EQ(Shape(*popup.opened[0]), (Captions{"x", "-", "y"}));
  EXPECT_EQ(f.platform.menus.open, 0);
}

TEST(TestMenusTest, AManualSubMenuKeepsItsSeparatorsWhenItOpens) {
  Fixture f;
  f.platform.menus.ThenChoose({"manual", "m"});
  f.platform.PopupMenu(f.menu, {});
  f.Deliver();
  EXPECT_EQ(Shape(f.menu.Items().Items(5)), (Captions{"-", "m", "-"}));
  EXPECT_EQ(f.clicks, (Captions{"m"}));
}

TEST(TestMenusTest, ScriptsServeTheComingPopupsInOrderAndThenTheMenuIsDismissed) {
  Fixture f;
  f.platform.menus.ThenChoose({"a"});
  f.platform.menus.ThenDismiss();
  f.platform.menus.ThenChoose({"sub", "x"});
  for (int i = 0; i < 4; ++i) f.platform.PopupMenu(f.menu, {});
  f.Deliver();
  EXPECT_EQ(f.clicks, (Captions{"a", "x"}));
  ASSERT_EQ(f.platform.menus.popups.size(), 4u);
  EXPECT_EQ(f.platform.menus.popups[1].chosen, nullptr);
  EXPECT_EQ(f.platform.menus.popups[3].chosen, nullptr);
}

TEST(TestMenusTest, AHookRunsWhileTheMenuIsOpen) {
  Fixture f;
  int open_inside = -1;
  f.platform.menus.ThenWhileOpen([&] { open_inside = f.platform.menus.open; });
  f.platform.PopupMenu(f.menu, {});
  EXPECT_EQ(open_inside, 1);
  EXPECT_EQ(f.platform.menus.open, 0);
  EXPECT_TRUE(f.clicks.empty());
}

TEST(TestMenusTest, APopupFromInsideAnOpenMenuIsRecordedToo) {
  Fixture f;
  f.platform.menus.Then([&](OpenMenu& outer) {
    f.platform.PopupMenu(f.menu, {5, 6});
    outer.Choose({"a"});
  });
  f.platform.menus.ThenChoose({"sub", "x"});
  f.platform.PopupMenu(f.menu, {1, 2});
  f.Deliver();
  ASSERT_EQ(f.platform.menus.popups.size(), 2u);
  EXPECT_EQ(f.platform.menus.popups[0].at.x, 1);
  EXPECT_EQ(f.platform.menus.popups[1].at.x, 5);
  // Both clicks come from the loop in the order the menus closed, with no menu open.
  EXPECT_EQ(f.clicks, (Captions{"x", "a"}));
  EXPECT_EQ(f.open_at_click, (std::vector<int>{0, 0}));
}

TEST(TestMenusTest, AnExceptionFromTheClickReachesTheExceptionHandler) {
  Fixture f;
  support::ReportedExceptions handled(f.platform);
  f.menu.Items().Items(1).OnClick = [](TMenuItem&) { throw std::runtime_error("from the click"); };
  f.platform.menus.ThenChoose({"a"});
  EXPECT_NO_THROW(f.platform.PopupMenu(f.menu, {}));
  f.Deliver();
  EXPECT_EQ(handled.messages, (Captions{"from the click"}));
  EXPECT_EQ(f.platform.menus.open, 0);
}

TEST(TestMenusTest, AChosenItemGoneBeforeItsClickIsDeliveredIsNotClicked) {
  Fixture f;
  f.platform.menus.ThenChoose({"sub", "y"});
  f.platform.menus.ThenChoose({"a"});
  f.platform.PopupMenu(f.menu, {});
  f.platform.PopupMenu(f.menu, {});
  // A command queued first rebuilds the sub-menu before the chosen item's click comes.
  f.platform.app.queue.push_front([&] { f.menu.Items().Items(4).Delete(3); });
  f.Deliver();
  EXPECT_EQ(f.clicks, (Captions{"a"}));
}

TEST(TestMenusTest, ADisabledItemCannotBeChosen) {
  Fixture f;
  f.menu.Items().Items(1).Enabled = false;
  f.platform.menus.ThenChoose({"a"});
  f.platform.PopupMenu(f.menu, {});
  EXPECT_EQ(f.platform.menus.popups[0].chosen, nullptr);
  EXPECT_TRUE(f.clicks.empty());
}

TEST(TestMenusTest, ChoosingByTheItemItselfOpensItsSubMenus) {
  Fixture f;
  TMenuItem& x = f.menu.Items().Items(4).Items(1);
  f.platform.menus.Then([&](OpenMenu& open) { open.Choose(x); });
  f.platform.PopupMenu(f.menu, {});
  f.Deliver();
  EXPECT_EQ(f.clicks, (Captions{"x"}));
  EXPECT_EQ(f.platform.menus.popups[0].opened, (std::vector<TMenuItem*>{&f.menu.Items().Items(4)}));
}

TEST(TestMenusTest, WhatNoUserCouldDoIsAMistakeOfTheTest) {
  struct Case {
    const char* what;
    std::vector<std::string> path;
  };
  const Case cases[] = {
      {"a caption that is not there", {"nothing"}},
      {"a hidden separator", {"-"}},
      {"a sub-menu item itself", {"sub"}},
      {"an item that opens no sub-menu", {"a", "x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.menu.AutoLineReduction = TMenuAutoFlag::maAutomatic;
    f.platform.menus.ThenChoose(c.path);
    EXPECT_THROW(f.platform.PopupMenu(f.menu, {}), std::logic_error);
    EXPECT_EQ(f.platform.menus.open, 0);
    EXPECT_TRUE(f.clicks.empty());
  }
}

TEST(TestMenusTest, ShapeListsVisibleCaptionsWithDashesForVisibleSeparators) {
  TMenuItem level;
  for (const char* caption : {"a", "-", "b", "-", "c"}) level.Add(std::make_unique<TMenuItem>(caption));
  level.Items(2).Visible = false;
  level.Items(3).Visible = false;
  EXPECT_EQ(Shape(level), (Captions{"a", "-", "c"}));
}

}  // namespace
}  // namespace kanpyon::testing
