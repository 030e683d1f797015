// The test platform's sort keys: Explorer's order as the system's tables give it, for the
// characters the tests name. Levels as Windows' keys have them: first what a name reads as
// (symbols, then numbers by their value, Latin letters, other scripts, kana by their reading,
// kanji), then the voiced marks, then small kana, leading zeros and long marks, then hyphens and
// apostrophes, which the first level leaves out. Case, width and kana type are folded away
// before (FoldedText), so names that differ only in them have one key.
#include <string>
#include <string_view>

#include "platform/testing/TestFolding.h"
#include "platform/testing/TestPlatform.h"

namespace kanpyon::testing {

namespace {

constexpr char LevelEnd = '\x01';

enum Class : char {
  Symbol = '\x10',
  Number = '\x20',
  Letter = '\x30',
  Other = '\x40',
  Kana = '\x50',
  Kanji = '\x60',
};

// The kana of the syllabary in its order (large and plain), and the vowel each ends in, which a
// long mark after it reads as.
constexpr std::u16string_view Syllables =
    u"\u3042\u3044\u3046\u3048\u304A\u304B\u304D\u304F\u3051\u3053\u3055\u3057\u3059\u305B\u305D\u305F\u3061\u3064"
    u"\u3066\u3068\u306A\u306B\u306C\u306D\u306E\u306F\u3072\u3075\u3078\u307B\u307E\u307F\u3080\u3081\u3082\u3084"
    u"\u3086\u3088\u3089\u308A\u308B\u308C\u308D\u308F\u3090\u3091\u3092";
constexpr std::u16string_view Vowels =
    u"\u3042\u3044\u3046\u3048\u304A\u3042\u3044\u3046\u3048\u304A\u3042\u3044\u3046\u3048\u304A\u3042\u3044\u3046"
    u"\u3048\u304A\u3042\u3044\u3046\u3048\u304A\u3042\u3044\u3046\u3048\u304A\u3042\u3044\u3046\u3048\u304A\u3042"
    u"\u3046\u304A\u3042\u3044\u3046\u3048\u304A\u3042\u3044\u3048\u304A";
static_assert(Syllables.size() == Vowels.size());
constexpr char16_t LongMark = u'\u30FC';

// A hiragana as the large plain kana it is read as, with its voiced mark (0 none, 1 voiced,
// 2 semi-voiced) and whether it is small.
struct Reading {
  char16_t base;
  int mark = 0;
  bool small = false;
};

bool IsHiragana(char16_t c) { return c >= u'\u3041' && c <= u'\u3096'; }

Reading ReadingOf(char16_t c) {
  const auto in = [c](char16_t first, char16_t last) { return c >= first && c <= last; };
  if (in(u'\u3041', u'\u304A')) return (c - 0x3041) % 2 == 0 ? Reading{char16_t(c + 1), 0, true} : Reading{c};
  if (in(u'\u304B', u'\u3062')) return (c - 0x304B) % 2 == 1 ? Reading{char16_t(c - 1), 1} : Reading{c};
  if (c == u'\u3063') return {u'\u3064', 0, true};
  if (in(u'\u3064', u'\u3069')) return (c - 0x3064) % 2 == 1 ? Reading{char16_t(c - 1), 1} : Reading{c};
  if (in(u'\u306F', u'\u307D')) return {char16_t(c - (c - 0x306F) % 3), (c - 0x306F) % 3};
  if (in(u'\u3083', u'\u3088')) return (c - 0x3083) % 2 == 0 ? Reading{char16_t(c + 1), 0, true} : Reading{c};
  if (c == u'\u308E') return {u'\u308F', 0, true};
  if (c == u'\u3094') return {u'\u3046', 1};
  if (c == u'\u3095') return {u'\u304B', 0, true};
  if (c == u'\u3096') return {u'\u3051', 0, true};
  return {c};
}

bool IsSymbol(char16_t c) {
  if (c < 0x80) return !(c >= u'0' && c <= u'9') && !(c >= u'a' && c <= u'z') && !(c >= u'A' && c <= u'Z');
  return (c >= 0xA0 && c <= 0xBF) || (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F) || c == 0x30FB;
}

bool IsKanji(char16_t c) {
  return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF);
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Left out of the first level, as Windows leaves them out of a word's weight.
bool IsIgnored(char16_t c) { return c == u'-' || c == u'\''; }

class KeyWriter {
 public:
  void Add(Class kind, char16_t c, int mark = 0, char extra = '\x03') {
    primary_ += kind;
    primary_ += static_cast<char>(c >> 8);
    primary_ += static_cast<char>(c & 0xFF);
    Weights(mark, extra);
  }
  // A run of digits as its value: the count of its digits without leading zeros first, so a
  // longer number sorts after a shorter one; the zeros decide between equal values.
  void AddNumber(std::u16string_view digits) {
    std::size_t zeros = 0;
    while (zeros + 1 < digits.size() && digits[zeros] == u'0') ++zeros;
    const std::u16string_view value = digits.substr(zeros);
    primary_ += Number;
    primary_ += static_cast<char>(value.size() < 0xFF ? value.size() : 0xFF);
    for (const char16_t digit : value) primary_ += static_cast<char>(digit);
    Weights(0, static_cast<char>(0xFF - (zeros < 0xFC ? zeros : 0xFC)));
  }
  void AddIgnored(char16_t c) {
    ignored_ += static_cast<char>(c >> 8);
    ignored_ += static_cast<char>(c & 0xFF);
  }
  std::string Key() const { return primary_ + LevelEnd + marks_ + LevelEnd + extras_ + LevelEnd + ignored_; }

 private:
  void Weights(int mark, char extra) {
    marks_ += static_cast<char>(0x02 + mark);
    extras_ += extra;
  }

  std::string primary_, marks_, extras_, ignored_;
};

}  // namespace

std::string TestPlatform::SortKey(const std::string& name) {
  const std::u16string text = FoldedText(WideText(name));
  KeyWriter key;
  char16_t lastBase = 0;  // the reading of the kana before, for a long mark
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IsDigit(c)) {
      std::size_t end = i;
      while (end < text.size() && IsDigit(text[end])) ++end;
      key.AddNumber(std::u16string_view(text).substr(i, end - i));
      i = end - 1;
      lastBase = 0;
      continue;
    }
    if (c == LongMark && lastBase != 0) {
      const std::size_t at = Syllables.find(lastBase);
      if (at != std::u16string_view::npos) {
        key.Add(Kana, Vowels[at], 0, '\x04');
        continue;
      }
    }
    lastBase = 0;
    if (IsIgnored(c)) {
      key.AddIgnored(c);
    } else if (IsHiragana(c)) {
      const Reading reading = ReadingOf(c);
      key.Add(Kana, reading.base, reading.mark, reading.small ? '\x02' : '\x03');
      lastBase = reading.base;
    } else if (c >= u'a' && c <= u'z') {
      key.Add(Letter, c);
    } else if (IsSymbol(c)) {
      key.Add(Symbol, c);
    } else if (IsKanji(c)) {
      key.Add(Kanji, c);
    } else {
      key.Add(Other, c);
    }
  }
  return key.Key();
}

}  // namespace kanpyon::testing
