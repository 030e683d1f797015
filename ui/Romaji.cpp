#include "ui/Romaji.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/Cp932.h"

namespace kanpyon {

namespace {

// Hiragana in code page 932 run from ぁ (82 9F) to ん (82 F1) in the order of Unicode's
// U+3041 to U+3093, so a kana is its offset from ぁ.
constexpr unsigned char HiraganaLead = 0x82;
constexpr unsigned char FirstHiragana = 0x9F;
constexpr int KanaCount = 0x93 - 0x41 + 1;
constexpr int Kana(char16_t unicode) { return unicode - u'\u3041'; }

constexpr int SmallTsu = Kana(u'\u3063');  // っ
constexpr int Syllabic = Kana(u'\u3093');  // ん
constexpr int U = Kana(u'\u3046');         // う
constexpr int O = Kana(u'\u304A');         // お
constexpr int SmallYa = Kana(u'\u3083');   // ゃ
constexpr int SmallYu = Kana(u'\u3085');   // ゅ
constexpr int SmallYo = Kana(u'\u3087');   // ょ

struct KanaSpelling {
  char16_t kana;
  std::array<const char*, 3> spellings;  // Hepburn first; unused ones null
};

// Every hiragana but ん, whose spelling depends on what follows.
constexpr KanaSpelling Spellings[] = {
    {u'\u3041', {"xa", "la"}},          // ぁ
    {u'\u3042', {"a"}},                 // あ
    {u'\u3043', {"xi", "li"}},          // ぃ
    {u'\u3044', {"i"}},                 // い
    {u'\u3045', {"xu", "lu"}},          // ぅ
    {u'\u3046', {"u"}},                 // う
    {u'\u3047', {"xe", "le"}},          // ぇ
    {u'\u3048', {"e"}},                 // え
    {u'\u3049', {"xo", "lo"}},          // ぉ
    {u'\u304A', {"o"}},                 // お
    {u'\u304B', {"ka"}},                // か
    {u'\u304C', {"ga"}},                // が
    {u'\u304D', {"ki"}},                // き
    {u'\u304E', {"gi"}},                // ぎ
    {u'\u304F', {"ku"}},                // く
    {u'\u3050', {"gu"}},                // ぐ
    {u'\u3051', {"ke"}},                // け
    {u'\u3052', {"ge"}},                // げ
    {u'\u3053', {"ko"}},                // こ
    {u'\u3054', {"go"}},                // ご
    {u'\u3055', {"sa"}},                // さ
    {u'\u3056', {"za"}},                // ざ
    {u'\u3057', {"shi", "si"}},         // し
    {u'\u3058', {"ji", "zi"}},          // じ
    {u'\u3059', {"su"}},                // す
    {u'\u305A', {"zu"}},                // ず
    {u'\u305B', {"se"}},                // せ
    {u'\u305C', {"ze"}},                // ぜ
    {u'\u305D', {"so"}},                // そ
    {u'\u305E', {"zo"}},                // ぞ
    {u'\u305F', {"ta"}},                // た
    {u'\u3060', {"da"}},                // だ
    {u'\u3061', {"chi", "ti"}},         // ち
    {u'\u3062', {"ji", "di", "zi"}},    // ぢ
    {u'\u3063', {"xtu", "ltu", "xtsu"}},  // っ standing alone
    {u'\u3064', {"tsu", "tu"}},         // つ
    {u'\u3065', {"zu", "du"}},          // づ
    {u'\u3066', {"te"}},                // て
    {u'\u3067', {"de"}},                // で
    {u'\u3068', {"to"}},                // と
    {u'\u3069', {"do"}},                // ど
    {u'\u306A', {"na"}},                // な
    {u'\u306B', {"ni"}},                // に
    {u'\u306C', {"nu"}},                // ぬ
    {u'\u306D', {"ne"}},                // ね
    {u'\u306E', {"no"}},                // の
    {u'\u306F', {"ha"}},                // は
    {u'\u3070', {"ba"}},                // ば
    {u'\u3071', {"pa"}},                // ぱ
    {u'\u3072', {"hi"}},                // ひ
    {u'\u3073', {"bi"}},                // び
    {u'\u3074', {"pi"}},                // ぴ
    {u'\u3075', {"fu", "hu"}},          // ふ
    {u'\u3076', {"bu"}},                // ぶ
    {u'\u3077', {"pu"}},                // ぷ
    {u'\u3078', {"he"}},                // へ
    {u'\u3079', {"be"}},                // べ
    {u'\u307A', {"pe"}},                // ぺ
    {u'\u307B', {"ho"}},                // ほ
    {u'\u307C', {"bo"}},                // ぼ
    {u'\u307D', {"po"}},                // ぽ
    {u'\u307E', {"ma"}},                // ま
    {u'\u307F', {"mi"}},                // み
    {u'\u3080', {"mu"}},                // む
    {u'\u3081', {"me"}},                // め
    {u'\u3082', {"mo"}},                // も
    {u'\u3083', {"xya", "lya"}},        // ゃ
    {u'\u3084', {"ya"}},                // や
    {u'\u3085', {"xyu", "lyu"}},        // ゅ
    {u'\u3086', {"yu"}},                // ゆ
    {u'\u3087', {"xyo", "lyo"}},        // ょ
    {u'\u3088', {"yo"}},                // よ
    {u'\u3089', {"ra"}},                // ら
    {u'\u308A', {"ri"}},                // り
    {u'\u308B', {"ru"}},                // る
    {u'\u308C', {"re"}},                // れ
    {u'\u308D', {"ro"}},                // ろ
    {u'\u308E', {"xwa", "lwa"}},        // ゎ
    {u'\u308F', {"wa"}},                // わ
    {u'\u3090', {"wi", "i"}},           // ゐ
    {u'\u3091', {"we", "e"}},           // ゑ
    {u'\u3092', {"wo", "o"}},           // を
};

// The kana of the i column that join a small ゃ, ゅ or ょ, with the stems the vowel follows:
// きゃ kya, しゃ sha or sya, じゃ ja, zya or jya, ちゃ cha, tya or cya.
constexpr KanaSpelling ContractedStems[] = {
    {u'\u304D', {"ky"}},               // き
    {u'\u304E', {"gy"}},               // ぎ
    {u'\u3057', {"sh", "sy"}},         // し
    {u'\u3058', {"j", "zy", "jy"}},    // じ
    {u'\u3061', {"ch", "ty", "cy"}},   // ち
    {u'\u3062', {"j", "dy", "zy"}},    // ぢ
    {u'\u306B', {"ny"}},               // に
    {u'\u3072', {"hy"}},               // ひ
    {u'\u3073', {"by"}},               // び
    {u'\u3074', {"py"}},               // ぴ
    {u'\u307F', {"my"}},               // み
    {u'\u308A', {"ry"}},               // り
};

using SpellingList = std::vector<std::string>;

struct Tables {
  std::array<SpellingList, KanaCount> single;
  std::array<SpellingList, KanaCount> stems;
};

const Tables& SpellingTables() {
  static const Tables tables = [] {
    Tables made;
    for (const KanaSpelling& row : Spellings) {
      for (const char* spelling : row.spellings) {
        if (spelling) made.single[Kana(row.kana)].push_back(spelling);
      }
    }
    for (const KanaSpelling& row : ContractedStems) {
      for (const char* stem : row.spellings) {
        if (stem) made.stems[Kana(row.kana)].push_back(stem);
      }
    }
    return made;
  }();
  return tables;
}

// One character of a name: its bytes, and the kana it is (-1 for none).
struct Unit {
  std::string_view bytes;
  int kana = -1;
  bool longMark = false;  // ー
};

std::vector<Unit> UnitsOf(std::string_view text) {
  std::vector<Unit> units;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = cp932::CharLengthAt(text, i);
    Unit unit{text.substr(i, length)};
    if (length == 2) {
      const auto lead = static_cast<unsigned char>(text[i]);
      const auto trail = static_cast<unsigned char>(text[i + 1]);
      if (lead == HiraganaLead && trail >= FirstHiragana && trail < FirstHiragana + KanaCount) unit.kana = trail - FirstHiragana;
      unit.longMark = lead == 0x81 && trail == 0x5B;
    }
    units.push_back(unit);
    i += length;
  }
  return units;
}

bool IsVowel(char c) { return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o'; }

constexpr std::size_t VowelKinds = 6;  // none, a, i, u, e, o
std::size_t VowelIndex(char vowel) {
  switch (vowel) {
    case 'a': return 1;
    case 'i': return 2;
    case 'u': return 3;
    case 'e': return 4;
    case 'o': return 5;
    default: return 0;
  }
}

class Matcher {
 public:
  Matcher(std::string_view name, std::string_view typed)
      : units_(UnitsOf(name)), typed_(typed), failed_((typed.size() + 1) * (units_.size() + 1) * VowelKinds, false) {}

  bool Match(std::size_t at, std::size_t unit, char vowel) {
    if (at == typed_.size()) return true;
    if (unit == units_.size()) return false;
    // Long marks and left-out vowels give many ways through one name; each is tried once.
    const std::size_t key = (at * (units_.size() + 1) + unit) * VowelKinds + VowelIndex(vowel);
    if (failed_[key]) return false;
    const bool matched = TryUnit(at, unit, vowel);
    if (!matched) failed_[key] = true;
    return matched;
  }

 private:
  // Whether the typed text from `at` goes on with `spelling` and then the units from `next`.
  bool Spelled(std::size_t at, std::string_view spelling, std::size_t next, char vowel) {
    const std::string_view rest = typed_.substr(at);
    if (rest.size() <= spelling.size()) return spelling.substr(0, rest.size()) == rest;
    return rest.substr(0, spelling.size()) == spelling && Match(at + spelling.size(), next, vowel);
  }

  static char VowelOf(std::string_view spelling) {
    return !spelling.empty() && IsVowel(spelling.back()) ? spelling.back() : '\0';
  }

  bool TryUnit(std::size_t at, std::size_t unit, char vowel) {
    const Unit& here = units_[unit];
    // Every character, a kana typed through an input method too, matches itself.
    if (Spelled(at, here.bytes, unit + 1, '\0')) return true;
    if (here.longMark) {
      if (vowel != '\0' && Spelled(at, std::string(1, vowel), unit + 1, vowel)) return true;
      return Spelled(at, "-", unit + 1, vowel) || Match(at, unit + 1, vowel);
    }
    if (here.kana < 0) return false;
    if ((here.kana == U && (vowel == 'o' || vowel == 'u')) || (here.kana == O && vowel == 'o')) {
      if (Match(at, unit + 1, vowel)) return true;
    }
    if (here.kana == SmallTsu && unit + 1 < units_.size()) {
      for (const auto& [spelling, length] : SpellingsAt(unit + 1)) {
        if (spelling.empty() || IsVowel(spelling[0]) || spelling[0] == 'n') continue;
        if (Spelled(at, spelling.substr(0, 1) + spelling, unit + 1 + length, VowelOf(spelling))) return true;
        if (spelling.starts_with("ch") && Spelled(at, "t" + spelling, unit + 1 + length, VowelOf(spelling))) return true;
      }
    }
    if (here.kana == Syllabic) return SyllabicN(at, unit);
    for (const auto& [spelling, length] : SpellingsAt(unit)) {
      if (Spelled(at, spelling, unit + length, VowelOf(spelling))) return true;
    }
    return false;
  }

  // ん: nn and n' always; n where no vowel, y or n follows to read it with; m before b, m, p.
  bool SyllabicN(std::size_t at, std::size_t unit) {
    if (Spelled(at, "nn", unit + 1, '\0') || Spelled(at, "n'", unit + 1, '\0')) return true;
    bool bare = true;
    bool labial = false;
    if (unit + 1 < units_.size()) {
      for (const auto& [spelling, length] : SpellingsAt(unit + 1)) {
        const char first = spelling.empty() ? '\0' : spelling[0];
        if (IsVowel(first) || first == 'y' || first == 'n') bare = false;
        if (first == 'b' || first == 'm' || first == 'p') labial = true;
      }
    }
    return (bare && Spelled(at, "n", unit + 1, '\0')) || (labial && Spelled(at, "m", unit + 1, '\0'));
  }

  // The romaji of the kana at unit, each with how many units it spells: a contracted sound
  // (きゃ) first, then the kana alone.
  std::vector<std::pair<std::string, std::size_t>> SpellingsAt(std::size_t unit) const {
    std::vector<std::pair<std::string, std::size_t>> found;
    const int kana = units_[unit].kana;
    if (kana < 0 || kana == Syllabic) return found;
    const Tables& tables = SpellingTables();
    if (unit + 1 < units_.size()) {
      const int small = units_[unit + 1].kana;
      const char vowel = small == SmallYa ? 'a' : small == SmallYu ? 'u' : small == SmallYo ? 'o' : '\0';
      if (vowel != '\0') {
        for (const std::string& stem : tables.stems[kana]) found.emplace_back(stem + vowel, 2);
      }
    }
    for (const std::string& spelling : tables.single[kana]) found.emplace_back(spelling, 1);
    return found;
  }

  std::vector<Unit> units_;
  std::string_view typed_;
  std::vector<bool> failed_;
};

}  // namespace

bool StartsAsTyped(std::string_view name, std::string_view typed) {
  if (typed.empty()) return true;
  Matcher matcher(name, typed);
  return matcher.Match(0, 0, '\0');
}

}  // namespace kanpyon
