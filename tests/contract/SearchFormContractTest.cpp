// Type-to-find's comparison form: the real program takes it from the system's mapping tables,
// the test platform from its own; both must give the same text.
#include <gtest/gtest.h>

#include <string>

#include "tests/contract/ContractPlatform.h"

namespace kanpyon {
namespace {

TEST(SearchFormContractTest, CaseWidthAndKanaKindFoldAway) {
  struct Case {
    const char* label;
    std::u16string text;
    std::u16string form;
  };
  const Case cases[] = {
      {"ASCII upper case", u"Table.EXE", u"table.exe"},
      {"full-width Latin", u"\uFF21\uFF42\uFF43\uFF11", u"abc1"},           // Ａｂｃ１
      {"katakana", u"\u30AB\u30E1\u30E9", u"\u304B\u3081\u3089"},             // カメラ
      {"hiragana stays", u"\u304B\u3055", u"\u304B\u3055"},                   // かさ
      {"half-width katakana, sound marks joined", u"\uFF76\uFF80\uFF9B\uFF78\uFF9E", u"\u304B\u305F\u308D\u3050"},  // ｶﾀﾛｸﾞ
      {"half-width semi-voiced", u"\uFF8A\uFF9F\uFF9D", u"\u3071\u3093"},    // ﾊﾟﾝ
      {"long mark stays wide", u"\u30B3\u30FC\u30D2\u30FC", u"\u3053\u30FC\u3072\u30FC"},  // コーヒー
      {"half-width long mark", u"\uFF97\uFF70\uFF92\uFF9D", u"\u3089\u30FC\u3081\u3093"},  // ﾗｰﾒﾝ
      {"kanji stay", u"\u4EAC\u90FD", u"\u4EAC\u90FD"},                       // 京都
      {"ideographic space", u"a\u3000b", u"a b"},
  };
  ContractPlatform os;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(os.WideText(os.SearchForm(os.NarrowText(c.text))), c.form);
  }
}

}  // namespace
}  // namespace kanpyon
