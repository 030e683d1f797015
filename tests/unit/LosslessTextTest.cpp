// Names outside code page 932 travel through the program's narrow text unchanged, while every
// name that code page writes keeps exactly its code page 932 bytes and the byte rules built on
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "app/entries/EntryOrder.h"
#include "app/entries/ScanRules.h"
#include "platform/LosslessText.h"
#include "platform/testing/TestPlatform.h"
#include "tests/support/StartedForm.h"
#include "ui/Cp932.h"

namespace kanpyon {
namespace {

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string hex;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    hex += digits[byte >> 4];
    hex += digits[byte & 0xF];
    hex += ' ';
  }
  return hex;
}

// How often each single-byte ASCII character occurs (second bytes of double-byte characters
// are no characters of their own).
std::vector<int> AsciiCounts(const std::string& bytes) {
  std::vector<int> counts(0x80, 0);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (cp932::IsLeadByte(byte)) {
      ++i;
    } else if (byte < 0x80) {
      ++counts[byte];
    }
  }
  return counts;
}

std::vector<int> AsciiCounts(const std::u16string& text) {
  std::vector<int> counts(0x80, 0);
  for (const char16_t c : text) {
    if (c < 0x80) ++counts[c];
  }
  return counts;
}

struct Named {
  const char* label;
  std::u16string text;
};

// Names Windows can hold that code page 932 cannot write, some of them mixed with Japanese.
const Named Foreign[] = {
    {"accented letter", u"na\u00EFve.exe"},
    {"Hangul", u"\uD55C\uAD6D\uC5B4"},
    {"emoji (a surrogate pair)", u"\U0001F600 party.txt"},
    {"German and Japanese", u"\u00DCbersicht \u65E5\u672C"},
    {"Japanese and Hangul", u"\u65E5\u672C\u8A9E\u3068\uD55C\uAD6D\uC5B4"},
    {"private use, inside code page 932's user-defined range", u"a\uE000b\uE757"},
    {"private use, outside it", u"\uF8FF"},
    {"a lone high surrogate", {u'x', char16_t(0xD800), u'y'}},
    {"a lone low surrogate at the end", {u'x', char16_t(0xDC00)}},
    {"yen sign, which a best fit would turn into a backslash", u"\u00A5100"},
    {"a program folder", u"C:\\Outils\\\u00C9diteur\\Kanpyon.exe"},
    {"Chinese that JIS lacks", u"\u4E2D\u6587\u8F6F\u4EF6"},
};

TEST(LosslessTextTest, ForeignNamesComeBackExactlyAndAddNoAsciiByte) {
  testing::TestPlatform os;
  for (const Named& name : Foreign) {
    SCOPED_TRACE(name.label);
    const std::string narrow = os.NarrowText(name.text);
    EXPECT_EQ(os.WideText(narrow), name.text) << Hex(narrow);
    // No backslash, dot or letter appears that the name did not have, so no byte rule of the
    // program can cut or change an escape.
    EXPECT_EQ(AsciiCounts(narrow), AsciiCounts(name.text)) << Hex(narrow);
  }
}

TEST(LosslessTextTest, CodePage932NamesKeepTheirOwnBytes) {
  struct Case {
    const char* bytes;
    std::u16string text;
  };
  const Case cases[] = {
      {"\x95\x5C\x8E\xA6", u"\u8868\u793A"},                          // 表示: its first character ends in 0x5C
      {"\x8B@\x94\x5C", u"\u6A5F\u80FD"},                              // 機能
      {"\x83\x5C\x83t\x83g", u"\u30BD\u30D5\u30C8"},                   // ソフト
      {"\xC3\xDE\xBD\xB8\xC4\xAF\xCC\xDF", u"\uFF83\uFF9E\uFF7D\uFF78\uFF84\uFF6F\uFF8C\uFF9F"},  // ﾃﾞｽｸﾄｯﾌﾟ
      {"\x83" "A\x83\x61", u"\u30A2\u30C2"},                            // アヂ
      {"\x81`", u"\uFF5E"},                                             // ～
      {"C:\\Program Files\\Kanpyon\\Kanpyon.INI", u"C:\\Program Files\\Kanpyon\\Kanpyon.INI"},
      {"", u""},
  };
  testing::TestPlatform os;
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex(c.bytes));
    EXPECT_EQ(os.NarrowText(c.text), c.bytes);
    EXPECT_EQ(os.WideText(c.bytes), c.text);
  }
}

TEST(LosslessTextTest, UserDefinedCharactersWrittenByHandReadAsThemselves) {
  testing::TestPlatform os;
  // A settings file typed in a Japanese editor may hold a user-defined character (F0 40 is
  // U+E000); it reads as that character, and the name goes back to Windows as it.
  const std::u16string read = os.WideText("x\xF0\x40y");
  EXPECT_EQ(read, u"x\uE000y");
  EXPECT_EQ(os.WideText(os.NarrowText(read)), read);
  // Half an escape, as a value cut short would leave it, is no escape either.
  const std::string escape = os.NarrowText(u"\u00EF");
  ASSERT_EQ(escape.size(), 4u);
  EXPECT_EQ(os.WideText(escape.substr(0, 2)).size(), 1u);
  EXPECT_EQ(os.WideText(escape + escape.substr(0, 2) + "z").substr(0, 1), u"\u00EF");
}

// Pairs of user-defined characters that look like an escape but carry what the boundary never
// escapes: ASCII, or a character code page 932 writes itself. They read as plain user-defined
// characters, so no byte rule sees one thing and Windows another.
TEST(LosslessTextTest, OnlyEscapesTheBoundaryWritesAreReadAsEscapes) {
  struct Case {
    const char* label;
    std::string bytes;
  };
  const Case refused[] = {
      {"a backslash", "\xF0\x80\xF0\xDC"},
      {"a NUL", std::string("\xF0\x80\xF0\x80", 4)},
      {"a dot", "\xF0\x80\xF0\xAE"},
      {"the letter A", "\xF0\x80\xF0\xC1"},
      {"DEL, the last ASCII code", "\xF0\x80\xF1\x82"},
      {"hiragana a (U+3042), which code page 932 writes as 82 A0", "\xF0\x89\xF8\xE8"},
      {"the kanji of 表 (U+8868)", "\xF0\x9B\xF9\xAD"},
  };
  testing::TestPlatform os;
  for (const Case& c : refused) {
    SCOPED_TRACE(c.label);
    const std::u16string read = os.WideText("C:\\Users" + c.bytes + "Public");
    // Two user-defined characters (U+E000 on), never the character the pair would spell.
    ASSERT_EQ(read.size(), std::u16string(u"C:\\UsersPublic").size() + 2) << Hex(c.bytes);
    EXPECT_GE(read[8], 0xE000);
    EXPECT_GE(read[9], 0xE000);
    EXPECT_EQ(AsciiCounts(read), AsciiCounts(std::u16string(u"C:\\UsersPublic")));
  }
  // What the boundary does write still reads back: the yen sign (F0 80 F1 A8), an accent, an emoji.
  EXPECT_EQ(os.WideText("\xF0\x80\xF1\xA8"), u"\u00A5");
  for (const std::u16string text : {u"\u00A5", u"\u00EF", u"\U0001F600", u"\uE000"}) {
    EXPECT_EQ(os.WideText(os.NarrowText(text)), text);
  }
}

// A second byte in F0 to F9 (Å is 81 F0) beside an escape: a decoder that looks at the bytes one
// at a time would take F0 81 F0 ... for an escape and lose both characters.
TEST(LosslessTextTest, AnEscapeBesideADoubleByteCharacterEndingInAnEscapeLeadReadsBack) {
  testing::TestPlatform os;
  const std::u16string texts[] = {u"\u212B\u212B\u00EF", u"\u00EF\u212B\u212B", u"\u212B\u00EF\u212B",
                                  u"C:\\\u212B\u00EF\\\u212B.txt"};
  for (const std::u16string& text : texts) {
    const std::string narrow = os.NarrowText(text);
    SCOPED_TRACE(Hex(narrow));
    EXPECT_EQ(os.WideText(narrow), text);
  }
  const std::string narrow = os.NarrowText(u"\u212B\u212B\u00EF");
  ASSERT_EQ(narrow.size(), 8u);
  EXPECT_EQ(narrow.substr(0, 4), "\x81\xF0\x81\xF0");
  EXPECT_EQ(platform::NarrowCharLengthAt(narrow, 4), 4u);
}

TEST(LosslessTextTest, ScanRulesHoldForEscapedNames) {
  testing::TestPlatform os;
  const std::string naive = os.NarrowText(u"na\u00EFve.exe");
  EXPECT_EQ(FileExtension(naive), "EXE");
  EXPECT_EQ(FileKind(FileExtension(naive)), EntryKind::Exe);
  // Upper-casing, as the sort and the filter do it, changes the letters and not the escape.
  EXPECT_EQ(os.WideText(cp932::UpperAscii(naive)), u"NA\u00EFVE.EXE");
  const std::string hangulLink = os.NarrowText(u"\uD55C\uAD6D\uC5B4.lnk");
  EXPECT_EQ(os.WideText(FileCaption(hangulLink, EntryKind::Lnk)), u"\uD55C\uAD6D\uC5B4");
  const std::string folder = os.NarrowText(u"C:\\\uD55C\uAD6D\uC5B4\\");
  EXPECT_TRUE(cp932::EndsWithBackslash(folder));
  EXPECT_EQ(cp932::LastBackslash(folder), folder.size() - 1);
}

TEST(LosslessTextTest, EscapedNamesSortTheSameWhateverOrderTheyCameIn) {
  testing::TestPlatform os;
  const std::u16string names[] = {u"na\u00EFve", u"naive", u"\uD55C\uAD6D\uC5B4", u"\U0001F600", u"\u8868\u793A",
                                  u"Zeta", u"\u00C9diteur", u"\uE000"};
  std::vector<Entry> records;
  for (const std::u16string& name : names) {
    Entry rec;
    rec.caption = os.NarrowText(name);
    rec.kind = EntryKind::Other;
    records.push_back(rec);
  }
  auto sorted = [](std::vector<Entry> list) {
    std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return CompareEntries(a, b) < 0; });
    std::vector<std::string> order;
    for (const Entry& rec : list) order.push_back(rec.caption);
    return order;
  };
  const std::vector<std::string> forward = sorted(records);
  std::reverse(records.begin(), records.end());
  EXPECT_EQ(sorted(records), forward);
  // Upper-cased bytes decide: "NAIVE" before "NA" and an escape, code page 932's 表示 (0x95 ...)
  // before every name that starts with an escape (0xF0 to 0xF9), and the escapes by their bytes.
  ASSERT_EQ(forward.size(), 8u);
  EXPECT_EQ(forward[0], "naive");
  EXPECT_EQ(forward[1], os.NarrowText(u"na\u00EFve"));
  EXPECT_EQ(forward[2], "Zeta");
  EXPECT_EQ(forward[3], "\x95\x5C\x8E\xA6");
  EXPECT_TRUE(std::is_sorted(forward.begin() + 4, forward.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
  }));
}

TEST(LosslessTextTest, AUserFolderWithSuchANameSurvivesARestart) {
  testing::TestPlatform os;
  support::Furnish(os);
  // The program itself lives in a folder code page 932 cannot write, and so does its settings file.
  os.app.programPath = os.NarrowText(u"C:\\Outils\\\u00C9diteur\\Kanpyon.exe");
  os.files.AddFolder(os.NarrowText(u"C:\\Outils\\\u00C9diteur"));
  const std::string folder = os.NarrowText(u"C:\\\u00DCbersicht \u65E5\u672C\\\uD55C\uAD6D\uC5B4");
  os.files.AddFile(folder + os.NarrowText(u"\\na\u00EFve.exe"));
  {
    MainForm form(os);
    EXPECT_EQ(os.WideText(form.Settings.FilePath()), u"C:\\Outils\\\u00C9diteur\\Kanpyon.INI");
    form.Settings.UserFolder = folder;
    EXPECT_TRUE(os.app.mainWindow->CloseQuery());
  }
  MainForm again(os);
  EXPECT_EQ(again.Settings.UserFolder, folder);
  ASSERT_EQ(again.Entries.Count(), 1u);
  std::string listed;
  again.Entries.ForEach([&](const Entry& entry) { listed = entry.path; });
  EXPECT_EQ(os.WideText(listed),
            u"C:\\\u00DCbersicht \u65E5\u672C\\\uD55C\uAD6D\uC5B4\\na\u00EFve.exe");
}

}  // namespace
}  // namespace kanpyon
