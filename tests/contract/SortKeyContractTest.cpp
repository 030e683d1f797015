// Explorer's order through sort keys: the real program takes them from the system's tables on the
// user's locale, the test platform from its own; both must put the names in the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/contract/ContractPlatform.h"

namespace kanpyon {
namespace {

struct OrderCase {
  const char* label;
  std::vector<std::u16string> names;  // in Explorer's order
};

// Each list is in Explorer's order, and in none that the names' code page 932 bytes give. Kanji
// are compared only where the Japanese order (by JIS code) and the others (by Unicode radical
// and stroke) agree, so the cases hold on any user locale.
const OrderCase OrderCases[] = {
    {"digits as numbers", {u"file1.exe", u"file2.exe", u"file10.exe", u"file100.exe"}},
    // The example of StrCmpLogicalW's documentation, the order Explorer shows.
    {"numbers anywhere in a name",
     {u"2string", u"3string", u"20string", u"st2ring", u"st3ring", u"st20ring", u"string2", u"string3", u"string20"}},
    {"case", {u"apple", u"Banana", u"cherry", u"DATE"}},
    {"full-width Latin and digits",
     {u"\uFF41\uFF50\uFF50\uFF4C\uFF45", u"Banana", u"\uFF43\uFF48\uFF45\uFF52\uFF52\uFF59", u"FILE3",  // ａｐｐｌｅ ｃｈｅｒｒｙ
      u"\uFF26\uFF49\uFF4C\uFF45\uFF14", u"file10"}},                                                    // Ｆｉｌｅ４
    {"hiragana and katakana by their reading",
     {u"\u304B\u3055", u"\u30AB\u30E1\u30E9", u"\u3055\u304F\u3089", u"\u30BF\u30DE\u30B4",  // かさ カメラ さくら タマゴ
      u"\u308F\u3055\u3073"}},                                                               // わさび
    {"voiced marks after the reading",
     {u"\u304C\u304B", u"\u304B\u304D", u"\u304E\u3093", u"\u306F\u306F", u"\u3070\u3070", u"\u3071\u3071"}},  // がか かき ぎん はは ばば ぱぱ
    {"a long mark reads as its vowel",
     {u"\u30AB\u30FC\u30C9", u"\u304B\u304D", u"\u30AB\u30C3\u30D7"}},  // カード かき カップ
    {"half-width katakana",
     {u"\uFF76\uFF80\uFF9B\uFF78\uFF9E", u"\u3055\u304F\u3089", u"\uFF80\uFF8F\uFF7A\uFF9E",  // ｶﾀﾛｸﾞ さくら ﾀﾏｺﾞ
      u"\u308F\u3055\u3073"}},                                                                 // わさび
    {"kana before kanji", {u"\uFF76\uFF80\uFF9B\uFF78\uFF9E", u"\u3093", u"\u4E00", u"\u4E8C", u"\u9C2F"}},  // ｶﾀﾛｸﾞ ん 一 二 鰯
    {"mixed: symbols, numbers, Latin, kana, kanji",
     {u"_readme.txt", u"1st.txt", u"10th.txt", u"Alpha.txt", u"\uFF71\uFF99\uFF8C\uFF67.txt",  // ｱﾙﾌｧ
      u"\u4E00\u89A7.txt"}},                                                                   // 一覧
};

TEST(SortKeyContractTest, KeysPutNamesInExplorersOrder) {
  ContractPlatform os;
  for (const OrderCase& c : OrderCases) {
    SCOPED_TRACE(c.label);
    std::vector<std::pair<std::string, std::u16string>> keyed;
    for (auto name = c.names.rbegin(); name != c.names.rend(); ++name) {
      keyed.emplace_back(os.SortKey(os.NarrowText(*name)), *name);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::u16string> sorted;
    for (const auto& [key, name] : keyed) sorted.push_back(name);
    EXPECT_EQ(sorted, c.names);
  }
}

TEST(SortKeyContractTest, CaseWidthAndKanaKindGiveOneKey) {
  struct Case {
    const char* label;
    std::u16string a;
    std::u16string b;
  };
  const Case cases[] = {
      {"case", u"Readme.TXT", u"readme.txt"},
      {"full-width Latin", u"\uFF41\uFF42\uFF43", u"abc"},                          // ａｂｃ
      {"full-width digits", u"file\uFF11\uFF10", u"FILE10"},                         // file１０
      {"katakana and hiragana", u"\u30AB\u30E1\u30E9", u"\u304B\u3081\u3089"},      // カメラ かめら
      {"half-width and full-width katakana", u"\uFF76\uFF92\uFF97", u"\u30AB\u30E1\u30E9"},  // ｶﾒﾗ カメラ
  };
  ContractPlatform os;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(os.SortKey(os.NarrowText(c.a)), os.SortKey(os.NarrowText(c.b)));
  }
}

TEST(SortKeyContractTest, NamesThatReadOtherwiseGetOtherKeys) {
  ContractPlatform os;
  const std::u16string names[] = {u"a", u"b", u"a b", u"ab", u"a-b", u"2", u"02", u"\u304B", u"\u304C", u"\u3042",
                                  u"\u3041"};  // か が あ ぁ
  for (const auto& a : names) {
    for (const auto& b : names) {
      if (a == b) continue;
      EXPECT_NE(os.SortKey(os.NarrowText(a)), os.SortKey(os.NarrowText(b)))
          << os.NarrowText(a) << " and " << os.NarrowText(b);
    }
  }
}

}  // namespace
}  // namespace kanpyon
