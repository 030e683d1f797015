#include "settings/Settings.h"

#include <gtest/gtest.h>

#include "platform/testing/TestPlatform.h"
#include "settings/IniEncoding.h"
#include "tests/unit/ProfileReadCases.h"
#include "ui/Errors.h"
#include "ui/Texts.h"

namespace kanpyon::settings {
namespace {

using testing::TestPlatform;

const std::string Path = "C:\\Program Files\\Kanpyon\\Kanpyon.INI";

std::string AllKeysText(const std::string& userPath, const std::string& flags, const std::vector<std::string>& kinds) {
  std::string text = "[System]\r\nPath=" + userPath + "\r\n[SelFile]\r\n";
  const char* names[] = {"AllFiles", "ExeFile", "LnkFile", "UrlFile", "NonFile", "WebFile", "DiskFile"};
  for (int i = 0; i < 7; ++i) text += std::string(names[i]) + "=" + flags[static_cast<std::size_t>(i)] + "\r\n";
  for (int slot = 1; slot <= ExtensionSlots; ++slot) {
    const std::size_t index = static_cast<std::size_t>(slot - 1);
    text += KindKey(slot) + "=" + (index < kinds.size() ? kinds[index] : "") + "\r\n";
  }
  return text;
}

TEST(SettingsTest, KindKeysHaveTwoDigits) {
  EXPECT_EQ(KindKey(1), "Kind01");
  EXPECT_EQ(KindKey(9), "Kind09");
  EXPECT_EQ(KindKey(20), "Kind20");
}

TEST(SettingsTest, MissingFileGivesTheDefaults) {
  TestPlatform p;
  std::string userPath = "x";
  DisplaySettings display;
  Load(p, Path, userPath, display);
  PackExtensions(display);
  EXPECT_EQ(userPath, "");
  EXPECT_TRUE(display.AllFiles);
  EXPECT_TRUE(display.ExeFiles);
  EXPECT_TRUE(display.LnkFiles);
  EXPECT_TRUE(display.UrlFiles);
  EXPECT_TRUE(display.NoExtensionFiles);
  EXPECT_TRUE(display.ShowFavorites);
  EXPECT_FALSE(display.ShowDesktop);
  for (int slot = 1; slot <= ExtensionSlots; ++slot) EXPECT_EQ(display.Extensions[slot], "");
  EXPECT_EQ(display.ExtensionCount, 0);
}

TEST(SettingsTest, FlagsReadWithTheirOwnDefaults) {
  TestPlatform p;
  p.files.AddFile(Path, "[SelFile]\r\nAllFiles=\r\nDiskFile=\r\nExeFile=0\r\nLnkFile=no\r\nWebFile=-1\r\n");
  std::string userPath;
  DisplaySettings display;
  Load(p, Path, userPath, display);
  EXPECT_TRUE(display.AllFiles);
  EXPECT_FALSE(display.ShowDesktop);
  EXPECT_FALSE(display.ExeFiles);
  EXPECT_TRUE(display.LnkFiles);
  EXPECT_TRUE(display.ShowFavorites);
  for (const char* value : {"2", "-1", "0x1"}) {
    SCOPED_TRACE(value);
    p.files.AddFile(Path, std::string("[SelFile]\r\nDiskFile=") + value + "\r\nAllFiles=0\r\n");
    Load(p, Path, userPath, display);
    EXPECT_TRUE(display.ShowDesktop);
    EXPECT_FALSE(display.AllFiles);
  }
}

TEST(SettingsTest, PackKindsMovesFilledSlotsForwardInOrder) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> slots;
    std::vector<std::string> packed;
  };
  std::vector<std::pair<int, std::string>> full;
  std::vector<std::string> fullPacked;
  for (int slot = 1; slot <= ExtensionSlots; ++slot) {
    full.push_back({slot, "E" + std::to_string(slot)});
    fullPacked.push_back("E" + std::to_string(slot));
  }
  const Case cases[] = {
      {"two with gaps", {{2, "txt"}, {7, "DOC"}}, {"txt", "DOC"}},
      {"none", {}, {}},
      {"all twenty", full, fullPacked},
      {"last only", {{20, "Z"}}, {"Z"}},
      {"blanks and duplicates keep their places", {{3, " "}, {5, "A"}, {6, "A"}}, {" ", "A", "A"}},
      {"first and last", {{1, "A"}, {20, "B"}}, {"A", "B"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DisplaySettings display;
    for (const auto& [slot, text] : c.slots) display.Extensions[slot] = text;
    display.ExtensionCount = 99;
    PackExtensions(display);
    EXPECT_EQ(display.ExtensionCount, static_cast<int>(c.packed.size()));
    for (int slot = 1; slot <= ExtensionSlots; ++slot) {
      const std::size_t index = static_cast<std::size_t>(slot - 1);
      EXPECT_EQ(display.Extensions[slot], index < c.packed.size() ? c.packed[index] : "") << "slot " << slot;
    }
  }
}

TEST(SettingsTest, FirstSaveWritesBothSectionsAndAll28KeysInOrder) {
  TestPlatform p;
  p.files.AddFolder("C:\\Program Files\\Kanpyon");
  DisplaySettings display;
  display.AllFiles = true;
  display.ShowDesktop = true;
  display.Extensions[1] = "txt";
  display.Extensions[2] = "DOC";
  Save(p, Path, "C:\\Users\\guest\\Tools", display);
  EXPECT_EQ(p.files.Contents(Path), AllKeysText("C:\\Users\\guest\\Tools", "1000001", {"txt", "DOC"}));
  EXPECT_EQ(p.files.replaceAttempts, std::vector<std::string>{Path});
}

TEST(SettingsTest, LoadPackSaveRewritesTheSlotsPackedAndKeepsForeignLines) {
  TestPlatform p;
  p.files.AddFile(Path,
                  "; written by hand\r\n[SelFile]\r\nKind02=txt\r\nKind07=DOC\r\nMine=keep\r\n"
                  "[Elsewhere]\r\nA=1\r\n");
  std::string userPath;
  DisplaySettings display;
  Load(p, Path, userPath, display);
  PackExtensions(display);
  EXPECT_EQ(display.Extensions[1], "txt");
  EXPECT_EQ(display.Extensions[2], "DOC");
  EXPECT_EQ(display.ExtensionCount, 2);
  Save(p, Path, userPath, display);
  const std::string text = p.files.Contents(Path);
  EXPECT_EQ(text,
            "; written by hand\r\n[SelFile]\r\nKind02=DOC\r\nKind07=\r\nMine=keep\r\nAllFiles=1\r\nExeFile=1\r\n"
            "LnkFile=1\r\nUrlFile=1\r\nNonFile=1\r\nWebFile=1\r\nDiskFile=0\r\nKind01=txt\r\nKind03=\r\n"
            "Kind04=\r\nKind05=\r\nKind06=\r\nKind08=\r\nKind09=\r\nKind10=\r\nKind11=\r\nKind12=\r\nKind13=\r\n"
            "Kind14=\r\nKind15=\r\nKind16=\r\nKind17=\r\nKind18=\r\nKind19=\r\nKind20=\r\n"
            "[Elsewhere]\r\nA=1\r\n[System]\r\nPath=\r\n");
  std::string againPath = "unchanged";
  DisplaySettings again;
  Load(p, Path, againPath, again);
  PackExtensions(again);
  EXPECT_EQ(again, display);
  EXPECT_EQ(againPath, "");
}

TEST(SettingsTest, SecondSaveLeavesTheFileByteForByte) {
  TestPlatform p;
  p.files.AddFile(Path, "[Other]\nK=v\n\n[SelFile]\r\nAllFiles=0\r\n");
  std::string userPath = "C:\\U";
  DisplaySettings display;
  Load(p, Path, userPath, display);
  Save(p, Path, userPath, display);
  const std::string first = p.files.Contents(Path);
  Save(p, Path, userPath, display);
  EXPECT_EQ(p.files.Contents(Path), first);
  EXPECT_NE(first.find("[Other]\nK=v\n\n"), std::string::npos);
}

TEST(SettingsTest, RefusedSaveGivesTheMessageWithThePathAndLeavesTheFile) {
  struct Case {
    const char* name;
    std::string path;
    void (*refuse)(testing::TestFiles&, const std::string& path);
  };
  const Case cases[] = {
      {"read-only file", "C:\\A\\Kanpyon.INI", [](testing::TestFiles& f, const std::string& path) { f.SetReadOnly(path); }},
      {"read-only folder", "C:\\B\\Kanpyon.INI", [](testing::TestFiles& f, const std::string&) { f.SetReadOnly("C:\\B"); }},
      {"failing write", "C:\\C\\Kanpyon.INI", [](testing::TestFiles& f, const std::string& path) { f.FailWritesTo(path); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestPlatform p;
    const std::string before = "[System]\r\nPath=C:\\Old\r\n";
    p.files.AddFile(c.path, before);
    c.refuse(p.files, c.path);
    DisplaySettings display;
    try {
      Save(p, c.path, "C:\\New", display);
      ADD_FAILURE() << "no error";
    } catch (const EIniFileError& e) {
      std::string expected = text::WriteError;
      expected.replace(expected.find("%s"), 2, c.path);
      EXPECT_EQ(e.what(), expected);
      EXPECT_EQ(std::string(e.what()).substr(0, c.path.size() + 1), c.path + " ");
    }
    EXPECT_EQ(p.files.Contents(c.path), before);
    EXPECT_EQ(p.files.replaceAttempts.size(), 1u);
  }
}

TEST(SettingsTest, AFileThatExistsButCannotBeReadIsNotWrittenAnew) {
  TestPlatform p;
  const std::string before = "[Mine]\r\nKeep=this\r\n[System]\r\nPath=C:\\Old\r\n";
  p.files.AddFile(Path, before);
  p.files.SetUnreadable(Path);
  DisplaySettings display;
  EXPECT_THROW(Save(p, Path, "C:\\New", display), EIniFileError);
  EXPECT_EQ(p.files.Contents(Path), before);
}

struct Loaded {
  std::string userPath;
  DisplaySettings display;
  bool operator==(const Loaded&) const = default;
};

Loaded LoadFrom(TestPlatform& p) {
  Loaded loaded;
  Load(p, Path, loaded.userPath, loaded.display);
  return loaded;
}

// Load, save, load: the values come back, and the second save changes nothing.
void ExpectRoundTrip(TestPlatform& p, const Loaded& expected) {
  const Loaded first = LoadFrom(p);
  EXPECT_EQ(first, expected);
  Save(p, Path, first.userPath, first.display);
  const std::string saved = p.files.Contents(Path);
  EXPECT_EQ(LoadFrom(p), first);
  Save(p, Path, first.userPath, first.display);
  EXPECT_EQ(p.files.Contents(Path), saved);
}

Loaded Defaults() {
  Loaded loaded;
  loaded.display.AllFiles = loaded.display.ExeFiles = loaded.display.LnkFiles = loaded.display.UrlFiles = true;
  loaded.display.NoExtensionFiles = loaded.display.ShowFavorites = true;
  return loaded;
}

TEST(SettingsTest, QuotedValuesReadWithoutTheirQuotesAndKeepThemInTheFile) {
  TestPlatform p;
  const std::string hand = "[System]\r\nPath=\"C:\\My Dir\"\r\n[SelFile]\r\nAllFiles='0'\r\nKind01=\"TXT\"\r\n";
  p.files.AddFile(Path, hand);
  Loaded expected = Defaults();
  expected.userPath = "C:\\My Dir";
  expected.display.AllFiles = false;
  expected.display.Extensions[1] = "TXT";
  ExpectRoundTrip(p, expected);
  const std::string saved = p.files.Contents(Path);
  EXPECT_TRUE(saved.starts_with(hand)) << saved;
}

TEST(SettingsTest, StrayCarriageReturnsAndOtherLineEndsReadAsLineEnds) {
  struct Case {
    const char* name;
    std::string text;
    const char* newline;  // what the save's new lines end in
  };
  const Case cases[] = {
      {"CR line ends", "[System]\rPath=C:\\X\r[SelFile]\rAllFiles=0\r", "\r"},
      {"CR CR LF line ends", "[System]\r\r\nPath=C:\\X\r\r\n[SelFile]\r\r\nAllFiles=0\r\r\n", "\r\n"},
      {"LF line ends", "[System]\nPath=C:\\X\n[SelFile]\nAllFiles=0\n", "\n"},
      {"a CR before the blank", "[System]\r\nPath=C:\\X\r \r\n[SelFile]\r\nAllFiles=0\r \r\n", "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestPlatform p;
    p.files.AddFile(Path, c.text);
    Loaded expected = Defaults();
    expected.userPath = "C:\\X";
    expected.display.AllFiles = false;
    ExpectRoundTrip(p, expected);
    const std::string saved = p.files.Contents(Path);
    EXPECT_NE(saved.find(std::string("ExeFile=1") + c.newline), std::string::npos) << saved;
  }
}

TEST(SettingsTest, InputsThatOnceBrokeTheRoundTripLoadAlikeAfterASave) {
  struct Case {
    const char* name;
    std::string text;
    std::string userPath;
  };
  const Case cases[] = {
      {"a CR in a value", "[system]\npath=\r \n", ""},
      {"a value cut where it ends in a blank", "[System]\r\nPath=" + std::string(2046, 'p') + " tail\r\n",
       std::string(2046, 'p') + " "},
      {"a value that starts with a blank inside quotes", "[System]\r\nPath=\" C:\\X\"\r\n", " C:\\X"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestPlatform p;
    p.files.AddFile(Path, c.text);
    Loaded expected = Defaults();
    expected.userPath = c.userPath;
    ExpectRoundTrip(p, expected);
  }
}

TEST(SettingsTest, LoadReadsTheFileOnce) {
  TestPlatform p;
  p.files.AddFile(Path, AllKeysText("C:\\U", "0101010", {"A", "B"}));
  LoadFrom(p);
  EXPECT_EQ(p.files.readAttempts, std::vector<std::string>{Path});
}

std::size_t Count(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(SettingsTest, AFileIsWrittenBackInTheEncodingItWasReadIn) {
  for (const auto& c : profile_cases::EncodingCases()) {
    SCOPED_TRACE(c.name);
    TestPlatform p;
    p.files.AddFile(Path, c.bytes);
    Loaded expected = Defaults();
    expected.userPath = c.expected;
    Loaded loaded = LoadFrom(p);
    EXPECT_EQ(loaded, expected);
    loaded.display.AllFiles = false;
    Save(p, Path, loaded.userPath, loaded.display);
    const std::string saved = p.files.Contents(Path);
    // The old lines stay as they were, byte for byte; the new ones follow in the same encoding.
    EXPECT_TRUE(saved.starts_with(c.bytes));
    const IniContents decoded = DecodeIni(p, saved);
    EXPECT_EQ(decoded.form.encoding, DecodeIni(p, c.bytes).form.encoding);
    EXPECT_EQ(Count(decoded.text, "[System]"), 1u);
    EXPECT_NE(decoded.text.find("AllFiles=0\r\n"), std::string::npos);
    EXPECT_EQ(LoadFrom(p), loaded);
  }
}

TEST(SettingsTest, AMarkBeforeTheFirstSectionHidesNothing) {
  TestPlatform p;
  p.files.AddFile(Path, "\xEF\xBB\xBF[System]\r\nPath=C:\\Tools\r\n");
  EXPECT_EQ(LoadFrom(p).userPath, "C:\\Tools");
  Save(p, Path, "C:\\Tools", Defaults().display);
  EXPECT_EQ(Count(p.files.Contents(Path), "[System]"), 1u);
}

// A folder whose name code page 932 cannot write comes from the platform as an escape; a UTF-8 or
// UTF-16 file holds the real name, a code page 932 file the escape, and both read back alike.
TEST(SettingsTest, ANameOutsideCodePage932IsWrittenAsTheEncodingAllows) {
  struct Case {
    const char* name;
    std::string before;
    std::string written;  // how the name stands in the saved file
  };
  TestPlatform names;
  const std::string editeur = names.NarrowText(u"C:\\\u00C9diteur");
  const Case cases[] = {
      {"UTF-8", "\xEF\xBB\xBF[System]\r\nPath=\r\n", "Path=C:\\\xC3\x89" "diteur\r\n"},
      {"UTF-16", profile_cases::Utf16(u"[System]\r\nPath=\r\n", false),
       profile_cases::Utf16(u"Path=C:\\\u00C9diteur\r\n", false).substr(2)},
      {"code page 932", "[System]\r\nPath=\r\n", "Path=" + editeur + "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestPlatform p;
    p.files.AddFile(Path, c.before);
    Save(p, Path, editeur, Defaults().display);
    EXPECT_NE(p.files.Contents(Path).find(c.written), std::string::npos);
    EXPECT_EQ(LoadFrom(p).userPath, editeur);
  }
}

// "ﾃｽ" is C3 BD, which is UTF-8 too: in a file of ASCII it would read back as "ý".
TEST(SettingsTest, AValueThatWouldMakeTheFileReadOtherwiseIsWrittenInUtf8WithAMark) {
  TestPlatform p;
  p.files.AddFile(Path, "[System]\r\nPath=\r\n");
  const std::string path = "C:\\\xC3\xBD";
  Save(p, Path, path, Defaults().display);
  EXPECT_EQ(LoadFrom(p).userPath, path);
  EXPECT_TRUE(p.files.Contents(Path).starts_with("\xEF\xBB\xBF[System]\r\nPath=C:\\\xEF\xBE\x83\xEF\xBD\xBD\r\n"));
}

// NTFS allows a name with half of a surrogate pair, which UTF-8 cannot write: the file becomes
// UTF-16 rather than read back another folder.
TEST(SettingsTest, ANameThatUtf8CannotHoldTurnsAUtf8FileIntoUtf16) {
  TestPlatform p;
  p.files.AddFile(Path, "\xEF\xBB\xBF[System]\r\nPath=C:\\Tools\r\n");
  const std::string path = p.NarrowText(u"C:\\\xD800x");
  Save(p, Path, path, Defaults().display);
  EXPECT_EQ(LoadFrom(p).userPath, path);
  EXPECT_TRUE(p.files.Contents(Path).starts_with(profile_cases::Utf16(u"[System]\r\nPath=C:\\\xD800x\r\n", false)));
}

}  // namespace
}  // namespace kanpyon::settings
