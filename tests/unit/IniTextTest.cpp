#include "settings/IniText.h"

#include <gtest/gtest.h>

#include "tests/unit/ProfileReadCases.h"

namespace kanpyon {
namespace {

using profile_cases::A;
using profile_cases::Dji;
using profile_cases::Zone;

TEST(IniTextTest, SettingAValueChangesOnlyWhatItMust) {
  struct Case {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    std::string value;
    std::string after;
  };
  const Case cases[] = {
      {"a value that reads the same keeps its quotes and blanks", "[S]\r\n  K = \"v\"  \r\n", "S", "K", "v",
       "[S]\r\n  K = \"v\"  \r\n"},
      {"a new value keeps the key's spelling and its blanks before", "[S]\r\n  kEy =  old  \r\n", "S", "KEY", "new",
       "[S]\r\n  kEy =  new\r\n"},
      {"a leading blank is kept by quotes", "[S]\r\nK=x\r\n", "S", "K", " v", "[S]\r\nK=\" v\"\r\n"},
      {"a trailing blank is kept by quotes", "[S]\r\nK=x\r\n", "S", "K", "v\t", "[S]\r\nK=\"v\t\"\r\n"},
      {"a value in quotes keeps them by more quotes", "[S]\r\nK=x\r\n", "S", "K", "'v'", "[S]\r\nK=\"'v'\"\r\n"},
      {"quotes that do not enclose need none", "[S]\r\nK=x\r\n", "S", "K", "\"v", "[S]\r\nK=\"v\r\n"},
      {"a line without equals gets it", "[S]\r\n  K  \r\n", "S", "K", "v", "[S]\r\n  K=v\r\n"},
      {"a new key follows the last key, before blank lines and comments", "[S]\r\nA=1\r\n; next\r\n\r\n[T]\r\n", "S",
       "B", "2", "[S]\r\nA=1\r\nB=2\r\n; next\r\n\r\n[T]\r\n"},
      {"a new key in a section without keys follows the header", "[S]\r\n\r\n[T]\r\n", "S", "B", "2",
       "[S]\r\nB=2\r\n\r\n[T]\r\n"},
      {"a new section goes at the end", "[S]\r\nA=1", "T", "B", "2", "[S]\r\nA=1\r\n[T]\r\nB=2\r\n"},
      {"an empty text gets CR LF", "", "S", "K", "v", "[S]\r\nK=v\r\n"},
      {"CR line ends stay CR", "[S]\rA=1\r", "S", "B", "2", "[S]\rA=1\rB=2\r"},
      {"LF line ends stay LF", "[S]\nA=1\n", "T", "B", "2", "[S]\nA=1\n[T]\nB=2\n"},
      {"the line end most lines have", "[S]\nA=1\r\nC=3\n", "S", "B", "2", "[S]\nA=1\r\nC=3\nB=2\n"},
      {"a stray CR before CR LF", "[S]\r\r\nA=0\r\r\n", "S", "A", "1", "[S]\r\r\nA=1\r\r\n"},
      {"the first of two sections is written", "[S]\r\nA=1\r\n[S]\r\nB=2\r\n", "S", "B", "3",
       "[S]\r\nA=1\r\nB=3\r\n[S]\r\nB=2\r\n"},
      {"keys before any section stay out of it", "K=top\r\n[S]\r\n", "S", "K", "v", "K=top\r\n[S]\r\nK=v\r\n"},
      {"a section whose name has a bracket as second byte", "[" + Zone + "]\r\nK=1\r\n", Zone.c_str(), "K", "2",
       "[" + Zone + "]\r\nK=2\r\n"},
      {"a second byte that looks like a letter is another key", "[S]\r\n" + Dji + "=dji\r\n", "S", A.c_str(), "a",
       "[S]\r\n" + Dji + "=dji\r\n" + A + "=a\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IniText text(c.before);
    text.SetValue(c.section, c.key, c.value);
    EXPECT_EQ(text.Text(), c.after);
    EXPECT_EQ(text.Value(c.section, c.key), c.value);
    EXPECT_EQ(IniText(text.Text()).Value(c.section, c.key), c.value);
  }
}

// The fuzzer's find: a blank before a NUL in a name, which Wine keeps so that no name asked for
// reaches the key; here the name ends at the NUL without the blank, so every key can be asked for.
TEST(IniTextTest, EveryKeyCanBeAskedForByTheNameItIsListedUnder) {
  using namespace std::string_literals;
  const IniText text("[S \0x]\r\nKind17\v\0\0\0=E17\r\n"s);
  using Keys = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(text.Keys(), (Keys{{"S", "Kind17"}}));
  EXPECT_EQ(text.Value("S", "Kind17"), "E17");
}

TEST(IniTextTest, KeysListsEveryKeyLineWithItsSection) {
  const IniText text("top=1\r\n[S]\r\n; note\r\nA=1\r\n\r\nB\r\n[" + Zone + "]\r\nK=v\r\n");
  using Keys = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(text.Keys(), (Keys{{"", "top"}, {"S", "; note"}, {"S", "A"}, {"S", "B"}, {Zone, "K"}}));
}

}  // namespace
}  // namespace kanpyon
