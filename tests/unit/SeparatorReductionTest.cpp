#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "ui/MenuItem.h"

namespace kanpyon {
namespace {

// A level written as words: "-" a separator, any other word an item; in brackets when hidden.
void Fill(TMenuItem& level, const std::string& words) {
  std::istringstream in(words);
  std::string word;
  while (in >> word) {
    const bool hidden = word.front() == '(';
    auto item = std::make_unique<TMenuItem>(hidden ? word.substr(1, word.size() - 2) : word);
    item->Visible = !hidden;
    level.Add(std::move(item));
  }
}

std::string Words(const TMenuItem& level) {
  std::string words;
  for (int i = 0; i < level.Count(); ++i) {
    const TMenuItem& item = level.Items(i);
    if (!words.empty()) words += ' ';
    words += item.Visible ? item.Caption : "(" + item.Caption + ")";
  }
  return words;
}

TEST(SeparatorReductionTest, SetsEachSeparatorsVisibilityAndLeavesItemsAlone) {
  struct Case {
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"", ""},
      {"a", "a"},
      {"(a)", "(a)"},
      {"-", "(-)"},
      {"- - -", "(-) (-) (-)"},
      // Nothing above the first visible item.
      {"- a", "(-) a"},
      {"- (a) - b", "(-) (a) (-) b"},
      // Nothing below the last visible item.
      {"a -", "a (-)"},
      {"a - (b)", "a (-) (b)"},
      {"a - (b) - (c)", "a (-) (b) (-) (c)"},
      {"(a) - (b)", "(a) (-) (b)"},
      // One between two visible items: the last separator of a run is the one shown.
      {"a - b", "a - b"},
      {"a - - b", "a (-) - b"},
      {"a - - - b", "a (-) (-) - b"},
      {"a - (-) b", "a (-) - b"},
      // A hidden separator between two visible items is shown again.
      {"a (-) b", "a - b"},
      {"a (-) (-) b", "a (-) - b"},
      // Hidden items change nothing.
      {"a - (b) c", "a - (b) c"},
      {"a - (b) - c", "a (-) (b) - c"},
      {"a (b) - c", "a (b) - c"},
      {"- a - b -", "(-) a - b (-)"},
      {"a b - c d - - e -", "a b - c d (-) - e (-)"},
      // The fixed top level with the Favorites hidden and the Desktop shown, after a user entry.
      {"u - (W) (-) D (-) M C N - X", "u (-) (W) - D - M C N - X"},
      // ... and with both hidden and no user entries.
      {"- (W) - (D) (-) M C N - X", "(-) (W) (-) (D) (-) M C N - X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    TMenuItem level;
    Fill(level, c.before);
    ReduceSeparators(level);
    EXPECT_EQ(Words(level), c.after);
  }
}

TEST(SeparatorReductionTest, ReducingTwiceChangesNothingMore) {
  TMenuItem level;
  Fill(level, "- a - - (b) - c - (-) (d) -");
  ReduceSeparators(level);
  const std::string once = Words(level);
  ReduceSeparators(level);
  EXPECT_EQ(Words(level), once);
  EXPECT_EQ(once, "(-) a (-) (-) (b) - c (-) (-) (d) (-)");
}

TEST(SeparatorReductionTest, TouchesOnlyTheGivenLevel) {
  TMenuItem level;
  Fill(level, "a - b");
  TMenuItem& sub = level.Items(0);
  Fill(sub, "- x -");
  ReduceSeparators(level);
  EXPECT_EQ(Words(sub), "- x -");
}

}  // namespace
}  // namespace kanpyon
