#include "ui/Romaji.h"

#include <gtest/gtest.h>

#include "platform/testing/TestPlatform.h"

namespace kanpyon {
namespace {

// Names in code page 932 as a folder gives them; both sides go through the search form first,
// as the menus compare them.
constexpr const char* Camera = "\x83\x4A\x83\x81\x83\x89";               // カメラ
constexpr const char* Umbrella = "\x82\xA9\x82\xB3";                     // かさ
constexpr const char* CatalogueNarrow = "\xB6\xC0\xDB\xB8\xDE";          // ｶﾀﾛｸﾞ
constexpr const char* KyotoKanji = "\x8B\x9E\x93\x73";                   // 京都
constexpr const char* KyotoKana = "\x82\xAB\x82\xE5\x82\xA4\x82\xC6";    // きょうと
constexpr const char* Tokyo = "\x82\xC6\x82\xA4\x82\xAB\x82\xE5\x82\xA4";  // とうきょう
constexpr const char* Coffee = "\x83\x52\x81\x5B\x83\x71\x81\x5B";       // コーヒー
constexpr const char* School = "\x82\xAA\x82\xC1\x82\xB1\x82\xA4";       // がっこう
constexpr const char* Matcha = "\x82\xDC\x82\xC1\x82\xBF\x82\xE1";       // まっちゃ
constexpr const char* Newspaper = "\x82\xB5\x82\xF1\x82\xD4\x82\xF1";    // しんぶん
constexpr const char* NoSmoking = "\x82\xAB\x82\xF1\x82\xA6\x82\xF1";    // きんえん
constexpr const char* Simple = "\x82\xA9\x82\xF1\x82\xA2";               // かんい
constexpr const char* Bookshop = "\x82\xD9\x82\xF1\x82\xE2";             // ほんや
constexpr const char* Photo = "\x82\xB5\x82\xE1\x82\xB5\x82\xF1";        // しゃしん
constexpr const char* Nuisance = "\x82\xB6\x82\xE1\x82\xDC";             // じゃま
constexpr const char* Desk = "\x82\xC2\x82\xAD\x82\xA6";                 // つくえ
constexpr const char* Fuji = "\x82\xD3\x82\xB6";                         // ふじ
constexpr const char* Osaka = "\x82\xA8\x82\xA8\x82\xB3\x82\xA9";        // おおさか
constexpr const char* Ramen = "\x83\x89\x81\x5B\x83\x81\x83\x93";        // ラーメン
constexpr const char* RamenNarrow = "\xD7\xB0\xD2\xDD";                  // ﾗｰﾒﾝ
constexpr const char* AbcWide = "\x82\x60\x82\x61\x82\x62";              // ＡＢＣ
constexpr const char* BreadNarrow = "\xCA\xDF\xDD";                      // ﾊﾟﾝ
constexpr const char* Cherry = "\x82\xB3\x82\xAD\x82\xE7";               // さくら
constexpr const char* Egg = "\x82\xBD\x82\xDC\x82\xB2";                  // たまご

TEST(RomajiTest, TypedTextsAgainstNames) {
  struct Case {
    const char* name;
    const char* typed;
    bool starts;
  };
  const Case cases[] = {
      // ka finds katakana, hiragana and half-width names alike; a consonant alone starts them.
      {Camera, "ka", true},
      {Umbrella, "ka", true},
      {CatalogueNarrow, "ka", true},
      {CatalogueNarrow, "kataroguf", false},
      {CatalogueNarrow, "katarogu", true},
      {Camera, "k", true},
      {Camera, "kam", true},
      {Camera, "kamera", true},
      {Camera, "kamerax", false},
      {Umbrella, "ki", false},
      {Cherry, "ta", false},
      {Egg, "ta", true},
      {Egg, "tamago", true},
      // Kanji have no reading here; the same place in kana is found.
      {KyotoKanji, "kyo", false},
      {KyotoKana, "kyo", true},
      {KyotoKana, "kiyo", false},
      // Long vowels: う after o left out (Hepburn), or typed; ー as "-", doubled, or left out.
      {KyotoKana, "kyoto", true},
      {KyotoKana, "kyouto", true},
      {Tokyo, "tokyo", true},
      {Tokyo, "toukyou", true},
      {Tokyo, "tokkyo", false},
      {Osaka, "osaka", true},
      {Osaka, "oosaka", true},
      {Coffee, "ko-hi-", true},
      {Coffee, "koohii", true},
      {Coffee, "kohi", true},
      {Coffee, "kahi", false},
      {Ramen, "ramen", true},
      {Ramen, "ra-men", true},
      {RamenNarrow, "raamen", true},
      // Double consonants: the next consonant twice, tch before ch, or a small tsu typed alone.
      {School, "gakkou", true},
      {School, "gakou", false},
      {School, "gaxtukou", true},
      {School, "galtu", true},
      {Matcha, "matcha", true},
      {Matcha, "maccha", true},
      {Matcha, "mattya", true},
      {Matcha, "matya", false},
      // ん: n, nn or n'; not a bare n before a vowel; m before b, m and p.
      {Newspaper, "shinbun", true},
      {Newspaper, "shimbun", true},
      {Newspaper, "sinnbunn", true},
      {NoSmoking, "kin'en", true},
      {NoSmoking, "kinnen", true},
      {NoSmoking, "kinen", false},
      {Simple, "kani", false},
      {Simple, "kan'i", true},
      {Bookshop, "hon'ya", true},
      {Bookshop, "honnya", true},
      {Bookshop, "honya", false},
      {RamenNarrow, "ramen", true},
      // Hepburn and kunrei: sha / sya, ja / zya / jya, tsu / tu, fu / hu, ji / zi.
      {Photo, "shashin", true},
      {Photo, "syasin", true},
      {Photo, "sasin", false},
      {Nuisance, "jama", true},
      {Nuisance, "zyama", true},
      {Nuisance, "jyama", true},
      {Desk, "tsukue", true},
      {Desk, "tukue", true},
      {Fuji, "fuji", true},
      {Fuji, "huzi", true},
      // Width and case: a full-width Latin name is typed in narrow letters; sound marks join.
      {AbcWide, "ab", true},
      {AbcWide, "AB", true},
      {BreadNarrow, "pan", true},
      {BreadNarrow, "han", false},
      // Kana typed as kana (through an input method) match themselves, in either kana kind.
      {Camera, "\x82\xA9\x82\xDF", true},  // かめ
      {Umbrella, "\x83\x4A\x83\x54", true},  // カサ
      {"table.exe", "ta", true},
      {"table.exe", "TAB", true},
      {"table.exe", "tb", false},
      {"", "a", false},
  };
  testing::TestPlatform os;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "typed \"" << c.typed << "\", name " << ::testing::PrintToString(std::string(c.name)));
    EXPECT_EQ(StartsAsTyped(os.SearchForm(c.name), os.SearchForm(c.typed)), c.starts);
  }
}

TEST(RomajiTest, NothingTypedStartsEveryName) { EXPECT_TRUE(StartsAsTyped("abc", "")); }

TEST(RomajiTest, ManyLongMarksAreTriedOnce) {
  // Every long mark can be typed three ways; a name of many of them must not take forever.
  std::string name = "\x82\xA0";  // あ
  for (int i = 0; i < 200; ++i) name += "\x81\x5B";
  name += "\x82\xA9";  // か
  EXPECT_FALSE(StartsAsTyped(name, std::string(150, 'a') + "x"));
  EXPECT_TRUE(StartsAsTyped(name, std::string(150, 'a') + "-ka"));
}

}  // namespace
}  // namespace kanpyon
