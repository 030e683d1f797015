#include "settings/IniText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

TEST(IniTextTest, RemovingAKeyTakesOnlyItsLines) {
  struct Case {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    std::string after;
  };
  const Case cases[] = {
      {"the key's line goes, its neighbours stay", "[S]\r\nA=1\r\nB=2\r\nC=3\r\n", "S", "B", "[S]\r\nA=1\r\nC=3\r\n"},
      {"in any letter case, with blanks", "[S]\r\n  b = 2 \r\nA=1\r\n", "s", "B", "[S]\r\nA=1\r\n"},
      {"a line without equals is the key too", "[S]\r\nB\r\nA=1\r\n", "S", "B", "[S]\r\nA=1\r\n"},
      {"every line of the key in the section", "[S]\r\nB=1\r\nA=1\r\nB=2\r\n", "S", "B", "[S]\r\nA=1\r\n"},
      {"comments and blank lines stay", "[S]\r\n; B=0\r\nB=1\r\n\r\n[T]\r\n", "S", "B",
       "[S]\r\n; B=0\r\n\r\n[T]\r\n"},
      {"the same key in another section stays", "[S]\r\nB=1\r\n[T]\r\nB=2\r\n", "T", "B", "[S]\r\nB=1\r\n[T]\r\n"},
      {"a second section of the name is not read, and stays", "[S]\r\nA=1\r\n[S]\r\nB=2\r\n", "S", "B",
       "[S]\r\nA=1\r\n[S]\r\nB=2\r\n"},
      {"the last line without a line end", "[S]\r\nA=1\r\nB=2", "S", "B", "[S]\r\nA=1\r\n"},
      {"a missing section changes nothing", "[S]\r\nB=1\r\n", "T", "B", "[S]\r\nB=1\r\n"},
      {"a key whose second byte looks like the name stays", "[S]\r\n" + Dji + "=dji\r\n", "S", A.c_str(),
       "[S]\r\n" + Dji + "=dji\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IniText text(c.before);
    text.RemoveKey(c.section, c.key);
    EXPECT_EQ(text.Text(), c.after);
    EXPECT_EQ(IniText(text.Text()).Value(c.section, c.key), std::nullopt);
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

// The file's lines as the reader counts them: CR LF, LF and a lone CR each end one.
std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + (text.substr(end).starts_with("\r\n") ? 2 : 1));
  }
  return lines;
}

// Whether every line of before stands in after, in its order.
bool KeepsEveryLine(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  std::size_t at = 0;
  for (const std::string& line : after) {
    if (at < before.size() && line == before[at]) ++at;
  }
  return at == before.size();
}

// New lines take the line end most lines have; where that is a lone CR and the next line is an
// empty LF line, the two would read as one CR LF and the blank line would be gone.
TEST(IniTextTest, KeysAddedAmongMixedLineEndsKeepEveryLineWritten) {
  struct Case {
    const char* name;
    std::string before;
  };
  const Case cases[] = {
      {"CR the majority, an empty LF line after the section", "[SelFile]\nK=1\n\n[System]\rPath=x\rA\rB\rC\r"},
      {"CR the majority, two empty LF lines", "[SelFile]\nK=1\n\n\n[System]\rPath=x\rA\rB\rC\rD\r"},
      {"CR the majority, a section without keys", "[SelFile]\n\n[System]\rPath=x\rA\rB\rC\r"},
      {"CR the majority, an empty CR LF line after the section", "[SelFile]\nK=1\n\r\n[System]\rPath=x\rA\rB\rC\r"},
      {"LF the majority, an empty CR line", "[SelFile]\rK=1\r\r[System]\nPath=x\nA\nB\nC\n"},
      {"CR LF the majority, an empty LF line", "[SelFile]\r\nK=1\n\n[System]\r\nPath=x\r\nA\r\nB\r\n"},
      {"the last line without a line end", "[System]\rPath=x\rA\rB\n\n[SelFile]\nK=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IniText text(c.before);
    const char* keys[] = {"AllFiles", "ExeFile", "DiskFile"};
    for (const char* key : keys) text.SetValue("SelFile", key, "1");
    text.SetValue("System", "Path", "y");
    text.SetValue("Other", "New", "v");
    const std::string saved = text.Text();
    std::vector<std::string> expected = LinesOf(c.before);
    for (std::string& line : expected) {
      if (line == "Path=x") line = "Path=y";
    }
    const std::vector<std::string> lines = LinesOf(saved);
    EXPECT_TRUE(KeepsEveryLine(expected, lines)) << saved;
    // Each new key (3) and the new section (2 lines) adds its own lines, nothing else changes.
    EXPECT_EQ(lines.size(), expected.size() + 5) << saved;
    const IniText read(saved);
    for (const char* key : keys) EXPECT_EQ(read.Value("SelFile", key), "1") << key;
    EXPECT_EQ(read.Value("SelFile", "K"), c.before.find("K=1") == std::string::npos ? std::nullopt
                                                                                       : std::optional<std::string>("1"));
    EXPECT_EQ(read.Value("System", "Path"), "y");
    EXPECT_EQ(read.Value("Other", "New"), "v");
  }
}

}  // namespace
}  // namespace kanpyon
