#include "ui/TypeToFind.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/testing/TestPlatform.h"
#include "ui/MenuItem.h"

namespace kanpyon {
namespace {

constexpr const char* Cherry = "\x82\xB3\x82\xAD\x82\xE7.exe";  // さくら.exe
constexpr const char* Egg = "\x82\xBD\x82\xDC\x82\xB2.exe";     // たまご.exe

// A level as a folder's build makes it: entries, then one of the menu's own items that the
// same letters would start.
class TypeToFindTest : public ::testing::Test {
 protected:
  TypeToFindTest() {
    for (const char* name : {"table.exe", Cherry, Egg}) Add(name, true);
    Add("tab (own item)", false);
    Add("-", false);
  }

  void Add(const std::string& caption, bool entry) {
    TMenuItem& item = level_.Add(std::make_unique<TMenuItem>(caption));
    item.Entry = entry;
    items_.push_back(&item);
  }

  testing::TestPlatform os_;
  TTypeToFind finder_{[this](const std::string& text) { return os_.SearchForm(text); }};
  TMenuItem level_;
  std::vector<const TMenuItem*> items_;
};

TEST_F(TypeToFindTest, LettersWithinASecondMakeOneTextAndWrapRound) {
  struct Step {
    const char* character;
    std::uint32_t at;
    int selected;  // before the key
    int found;
  };
  const Step steps[] = {
      {"t", 10'000, -1, 0},   // nothing selected: from the first item
      {"a", 10'100, 0, 0},    // "ta" goes on from the selected item, which still starts it
      {"t", 11'200, 0, 2},    // after a pause "t" starts again after it: さくら is passed over
      {"a", 11'300, 2, 2},    // "ta" keeps たまご
      {"t", 12'400, 2, 0},    // wraps round past the own item "tab" to table.exe
      {"x", 12'500, 0, -1},   // "tx" starts nothing
      {"a", 12'600, 0, -1},   // and the text goes on from "tx"
      {"s", 13'600, 0, 1},    // exactly a second later is a new text
      {"T", 13'700, 1, -1},   // "st" starts nothing; case does not matter below
      {"T", 20'000, 1, 2},    // a new "t" from さくら on finds たまご
  };
  int number = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(::testing::Message() << "step " << ++number << " \"" << step.character << "\"");
    EXPECT_EQ(finder_.Typed(step.character, step.at, level_, items_, step.selected), step.found);
  }
}

TEST_F(TypeToFindTest, OwnItemsAreNeverFound) {
  // "tab (own item)" starts with "tab", table.exe too; no text reaches the own item, not even
  // its whole caption.
  EXPECT_EQ(finder_.Typed("t", 0, level_, items_, 0), 2);
  for (const char c : std::string("ab (own")) {
    EXPECT_NE(finder_.Typed(std::string(1, c), 1, level_, items_, 2), 3);
  }
  EXPECT_EQ(finder_.Typed("-", 5'000, level_, items_, -1), -1);
}

TEST_F(TypeToFindTest, AnotherLevelStartsANewText) {
  TMenuItem sub;
  TMenuItem& item = sub.Add(std::make_unique<TMenuItem>("apple"));
  item.Entry = true;
  const std::vector<const TMenuItem*> subItems{&item};
  EXPECT_EQ(finder_.Typed("t", 100, level_, items_, -1), 0);
  // Within the second, but in another level: "a" alone, not "ta".
  EXPECT_EQ(finder_.Typed("a", 200, sub, subItems, -1), 0);
}

TEST_F(TypeToFindTest, AClockThatWrapsRoundStillCountsTheSecond) {
  EXPECT_EQ(finder_.Typed("t", 0xFFFFFF00u, level_, items_, -1), 0);
  // 0x110 ms later, across the wrap: "ta" goes on from table.exe.
  EXPECT_EQ(finder_.Typed("a", 0x10u, level_, items_, 0), 0);
  // "tab" finds table.exe; "b" alone, a new text, would start nothing.
  EXPECT_EQ(finder_.Typed("b", 0x20u, level_, items_, 0), 0);
}

TEST_F(TypeToFindTest, PositionsWithoutItemsArePassedOver) {
  std::vector<const TMenuItem*> items{nullptr, items_[0], nullptr};
  EXPECT_EQ(finder_.Typed("t", 0, level_, items, 1), 1);
  EXPECT_EQ(finder_.Typed("x", 0, level_, {}, -1), -1);
}

}  // namespace
}  // namespace kanpyon
