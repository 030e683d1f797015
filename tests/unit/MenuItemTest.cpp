#include "ui/MenuItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kanpyon {
namespace {

using enum TMenuAutoFlag;

std::vector<std::string> Captions(const TMenuItem& level) {
  std::vector<std::string> captions;
  for (int i = 0; i < level.Count(); ++i) captions.push_back(level.Items(i).Caption);
  return captions;
}

TEST(MenuItemTest, ReducesLinesTakesTheFirstSettingThatIsNotParentFromItemUpToTheMenu) {
  struct Case {
    TMenuAutoFlag menu;
    TMenuAutoFlag parent;
    TMenuAutoFlag item;
    bool reduces;
  };
  const Case cases[] = {
      {maAutomatic, maParent, maParent, true},     {maManual, maParent, maParent, false},
      {maAutomatic, maManual, maParent, false},    {maManual, maAutomatic, maParent, true},
      {maAutomatic, maParent, maManual, false},    {maManual, maParent, maAutomatic, true},
      {maAutomatic, maAutomatic, maManual, false}, {maManual, maManual, maAutomatic, true},
      {maManual, maAutomatic, maAutomatic, true},  {maAutomatic, maManual, maManual, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "menu " << int(c.menu) << " parent " << int(c.parent) << " item "
                                      << int(c.item));
    TPopupMenu menu;
    menu.AutoLineReduction = c.menu;
    TMenuItem& parent = menu.Items().Add(std::make_unique<TMenuItem>("parent"));
    parent.AutoLineReduction = c.parent;
    TMenuItem& item = parent.Add(std::make_unique<TMenuItem>("item"));
    item.AutoLineReduction = c.item;
    EXPECT_EQ(item.ReducesLines(), c.reduces);
  }
}

TEST(MenuItemTest, TheTopLevelFollowsTheMenu) {
  TPopupMenu menu;
  EXPECT_TRUE(menu.Items().ReducesLines());
  menu.AutoLineReduction = maManual;
  EXPECT_FALSE(menu.Items().ReducesLines());
}

TEST(MenuItemTest, AnItemOutsideAnyMenuReducesByDefault) {
  TMenuItem parent("parent");
  TMenuItem& item = parent.Add(std::make_unique<TMenuItem>("item"));
  EXPECT_TRUE(item.ReducesLines());
  parent.AutoLineReduction = maManual;
  EXPECT_FALSE(item.ReducesLines());
}

TEST(MenuItemTest, AddAppendsAndInsertPutsAtTheIndex) {
  TMenuItem level;
  TMenuItem& b = level.Add(std::make_unique<TMenuItem>("b"));
  level.Add(std::make_unique<TMenuItem>("d"));
  level.Insert(0, std::make_unique<TMenuItem>("a"));
  level.Insert(2, std::make_unique<TMenuItem>("c"));
  level.Insert(4, std::make_unique<TMenuItem>("e"));
  EXPECT_EQ(Captions(level), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(b.Parent(), &level);
  EXPECT_EQ(level.IndexOf(&b), 1);
  EXPECT_EQ(&level.Items(1), &b);
  TMenuItem stranger;
  EXPECT_EQ(level.IndexOf(&stranger), -1);
}

TEST(MenuItemTest, IndicesOutsideTheItemsThrowAndChangeNothing) {
  TMenuItem level;
  level.Add(std::make_unique<TMenuItem>("a"));
  EXPECT_THROW(level.Insert(2, std::make_unique<TMenuItem>("x")), std::out_of_range);
  EXPECT_THROW(level.Insert(-1, std::make_unique<TMenuItem>("x")), std::out_of_range);
  EXPECT_THROW(level.Delete(1), std::out_of_range);
  EXPECT_THROW(level.Delete(-1), std::out_of_range);
  EXPECT_THROW(level.Items(1), std::out_of_range);
  EXPECT_EQ(Captions(level), (std::vector<std::string>{"a"}));
}

TEST(MenuItemTest, DeleteFreesTheItemWithItsWholeSubtreeAndKeepsTheOthers) {
  // Each item holds a token in its handler; the token dies with the item.
  auto token = [] { return std::make_shared<int>(0); };
  auto holding = [](std::shared_ptr<int> held) { return [held](TMenuItem&) {}; };

  TMenuItem level;
  auto keep = token();
  auto outer = token();
  auto inner = token();
  level.Add(std::make_unique<TMenuItem>("keep")).OnClick = holding(keep);
  TMenuItem& folder = level.Add(std::make_unique<TMenuItem>("folder"));
  folder.OnClick = holding(outer);
  folder.Add(std::make_unique<TMenuItem>("sub")).Add(std::make_unique<TMenuItem>("leaf")).OnClick = holding(inner);
  std::weak_ptr<int> keep_alive = keep, outer_alive = outer, inner_alive = inner;
  keep.reset();
  outer.reset();
  inner.reset();

  level.Delete(1);
  EXPECT_TRUE(outer_alive.expired());
  EXPECT_TRUE(inner_alive.expired());
  EXPECT_FALSE(keep_alive.expired());
  EXPECT_EQ(Captions(level), (std::vector<std::string>{"keep"}));
}

TEST(MenuItemTest, ClickRunsTheHandlerWithTheItemAndLetsExceptionsThrough) {
  TMenuItem item("x");
  item.Click();  // no handler: nothing happens
  TMenuItem* sender = nullptr;
  item.OnClick = [&](TMenuItem& s) { sender = &s; };
  item.Click();
  EXPECT_EQ(sender, &item);
  item.OnClick = [](TMenuItem&) { throw std::runtime_error("boom"); };
  EXPECT_THROW(item.Click(), std::runtime_error);
}

TEST(MenuItemTest, OnlyTheCaptionDashIsASeparator) {
  EXPECT_TRUE(TMenuItem("-").IsLine());
  EXPECT_FALSE(TMenuItem("--").IsLine());
  EXPECT_FALSE(TMenuItem(" -").IsLine());
  EXPECT_FALSE(TMenuItem("").IsLine());
  TMenuItem entry("-", 0);
  entry.Entry = true;
  EXPECT_FALSE(entry.IsLine()) << "an entry named \"-\" is a name, not a line";
}

}  // namespace
}  // namespace kanpyon
