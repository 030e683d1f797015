// The first phase of the folder scan: which entries are registered, how, and in which order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/entries/EntryModel.h"
#include "app/entries/EntryOrder.h"
#include "app/entries/ScanRules.h"
#include "platform/testing/TestPlatform.h"
#include "tests/unit/BuildFixture.h"

namespace kanpyon {
namespace {

namespace attr = platform::attr;

TEST(FindMaskTest, SkipsSpecialAttributesTheMaskDoesNotName) {
  struct Case {
    std::uint32_t attributes;
    std::uint32_t mask;
    bool passes;
  };
  const Case cases[] = {
      {0, ScanMask, true},
      {attr::Archive, ScanMask, true},
      {attr::ReadOnly | attr::Archive, ScanMask, true},
      {attr::Directory, ScanMask, true},
      {attr::Directory | attr::ReparsePoint, ScanMask, true},
      {attr::Hidden, ScanMask, false},
      {attr::System, ScanMask, false},
      {attr::Directory | attr::Hidden, ScanMask, false},
      {attr::Archive | attr::System, ScanMask, false},
      {attr::VolumeLabel, ScanMask, true},  // named by 0x18
      {attr::VolumeLabel, 0x10, false},
      {attr::Directory, 0, false},
      {attr::Hidden | attr::System | attr::Directory, 0x3F, true},
      {attr::Invalid, ScanMask, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.attributes << " mask " << c.mask);
    EXPECT_EQ(PassesFindMask(c.attributes, c.mask), c.passes);
  }
}

TEST(CompareEntriesTest, KindFirstThenExplorersOrderThenTheCaptionsBytes) {
  struct Case {
    const char* label;
    EntryKind kindA;
    std::string a;
    EntryKind kindB;
    std::string b;
  };
  // In each case A sorts strictly before B.
  const Case cases[] = {
      {"digits as numbers", EntryKind::Other, "file2.txt", EntryKind::Other, "file10.txt"},
      {"case counts for nothing", EntryKind::Other, "abc", EntryKind::Other, "ABD"},
      {"a shorter name first", EntryKind::Other, "ab", EntryKind::Other, "abc"},
      {"symbols before letters", EntryKind::Other, "_x", EntryKind::Other, "Zeta"},
      {"kana by their reading", EntryKind::Other, "\x83J\x83\x81\x83\x89", EntryKind::Other,
       "\x82\xB3\x82\xAD\x82\xE7"},  // カメラ さくら
      {"kana before kanji", EntryKind::Other, "\xB6\xC0\xDB\xB8\xDE", EntryKind::Other, "\x88\x9F"},  // ｶﾀﾛｸﾞ 亜
      // One key: upper-cased bytes, then the bytes, so no two captions compare equal.
      {"one key, upper-cased bytes", EntryKind::Other, "abc", EntryKind::Other, "\x82\x81\x82\x82\x82\x83"},  // ａｂｃ
      {"one key, the bytes", EntryKind::Other, "README.TXT", EntryKind::Other, "readme.txt"},
      {"kinds first", EntryKind::Folder, "zzz", EntryKind::Exe, "a"},
      {"programs before internet shortcuts", EntryKind::Exe, "zzz", EntryKind::Url, "a"},
      {"internet shortcuts before shortcuts", EntryKind::Url, "zzz", EntryKind::Lnk, "a"},
      {"shortcuts before other files", EntryKind::Lnk, "zzz", EntryKind::Other, "a"},
  };
  testing::TestPlatform os;
  const auto entry = [&os](EntryKind kind, const std::string& caption) {
    Entry made;
    made.kind = kind;
    made.caption = caption;
    made.sortKey = os.SortKey(caption);
    return made;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Entry a = entry(c.kindA, c.a);
    const Entry b = entry(c.kindB, c.b);
    EXPECT_LT(CompareEntries(a, b), 0);
    EXPECT_GT(CompareEntries(b, a), 0);
  }
  EXPECT_EQ(CompareEntries(entry(EntryKind::Other, "readme.txt"), entry(EntryKind::Other, "readme.txt")), 0);
}

class ScanFolderTest : public BuildTest {};

TEST_F(ScanFolderTest, HiddenAndSystemEntriesAreLeftOutReadOnlyAndArchiveKept) {
  os.files.AddFile("C:\\User\\hidden.txt", "", attr::Hidden);
  os.files.AddFile("C:\\User\\system.txt", "", attr::System | attr::Archive);
  os.files.AddFile("C:\\User\\readonly.txt", "", attr::ReadOnly);
  os.files.AddFile("C:\\User\\archive.txt", "", attr::Archive);
  os.files.AddFile("C:\\User\\plain.txt", "", 0);
  os.files.AddFolder("C:\\User\\HiddenDir", attr::Hidden);
  os.files.AddFile("C:\\User\\HiddenDir\\inside.txt");
  os.files.AddFolder("C:\\User\\SystemDir", attr::System);
  os.files.AddFolder("C:\\User\\ReadOnlyDir", attr::ReadOnly);
  Rebuild();
  EXPECT_EQ(Paths(), (std::vector<std::string>{"C:\\User\\ReadOnlyDir", "C:\\User\\archive.txt",
                                               "C:\\User\\plain.txt", "C:\\User\\readonly.txt"}));
}

TEST_F(ScanFolderTest, EmptyFoldersRegisterNothing) {
  os.files.AddFolder("C:\\User");
  Rebuild();
  EXPECT_TRUE(Registry().empty());
  EXPECT_TRUE(TopDynamic().empty());
  form->Build.Rebuild("");
  EXPECT_TRUE(Registry().empty());
  form->Build.Rebuild("C:\\Missing");
  EXPECT_TRUE(Registry().empty());
  EXPECT_TRUE(TopDynamic().empty());
}

TEST_F(ScanFolderTest, AFolderRegistersAtMost1001Entries) {
  for (int i = 0; i < 1005; ++i) os.files.AddFile("C:\\User\\f" + std::to_string(i) + ".txt");
  Rebuild();
  EXPECT_EQ(Registry().size(), 1001u);
  // The enumeration order decides the survivors: here the first 1001 added.
  EXPECT_EQ(EntryAt("C:\\User\\f1001.txt"), nullptr);
  EXPECT_NE(EntryAt("C:\\User\\f1000.txt"), nullptr);
}

TEST_F(ScanFolderTest, FilteredEntriesDoNotCountTowardsTheCut) {
  for (int i = 0; i < 1005; ++i) {
    os.files.AddFile("C:\\User\\f" + std::to_string(i) + ".txt");
    os.files.AddFile("C:\\User\\f" + std::to_string(i) + ".doc");
  }
  form->Settings.Display.AllFiles = false;
  form->Settings.Display.Extensions[1] = "TXT";
  form->Settings.Display.ExtensionCount = 1;
  Rebuild();
  ASSERT_EQ(Registry().size(), 1001u);
  for (const Entry& rec : Registry()) EXPECT_EQ(rec.ext, "TXT") << rec.path;
}

TEST_F(ScanFolderTest, ExtensionKindAndCaptionFollowTheName) {
  struct Case {
    std::string name;
    bool folder;
    std::string ext;
    EntryKind kind;
    std::string caption;
  };
  const Case cases[] = {
      {"readme.TXT", false, "TXT", EntryKind::Other, "readme.TXT"},
      {"Home.url", false, "URL", EntryKind::Url, "Home"},
      {"a.b.lnk", false, "LNK", EntryKind::Lnk, "a.b"},
      {"Tool.Exe", false, "EXE", EntryKind::Exe, "Tool.Exe"},
      {".abc", false, "", EntryKind::Other, ".abc"},
      {"abc.", false, "", EntryKind::Other, "abc."},
      {".url", false, "", EntryKind::Other, ".url"},
      {"noext", false, "", EntryKind::Other, "noext"},
      {"x.tXt", false, "TXT", EntryKind::Other, "x.tXt"},
      {"my.dir", true, "", EntryKind::Folder, "my.dir"},
      {"Sub.lnk", true, "", EntryKind::Folder, "Sub.lnk"},
  };
  for (const Case& c : cases) {
    if (c.folder) {
      os.files.AddFolder("C:\\User\\" + c.name);
    } else {
      os.files.AddFile("C:\\User\\" + c.name);
    }
  }
  Rebuild();
  ASSERT_EQ(Registry().size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Entry* rec = EntryAt("C:\\User\\" + c.name);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->ext, c.ext);
    EXPECT_EQ(rec->kind, c.kind);
    EXPECT_EQ(rec->caption, c.caption);
  }
}

TEST_F(ScanFolderTest, ShownExtensionFollowsFlagsAndSlots) {
  struct Case {
    const char* what;
    void (*set)(DisplaySettings&);
    std::string ext;
    bool shown;
  };
  const Case cases[] = {
      {"no extension, files without one off", [](DisplaySettings&) {}, "", false},
      {"no extension, files without one on", [](DisplaySettings& s) { s.NoExtensionFiles = true; }, "", true},
      {"EXE flag", [](DisplaySettings& s) { s.ExeFiles = true; }, "exe", true},
      {"EXE flag off", [](DisplaySettings& s) { s.LnkFiles = s.UrlFiles = s.NoExtensionFiles = true; }, "EXE", false},
      {"LNK flag", [](DisplaySettings& s) { s.LnkFiles = true; }, "Lnk", true},
      {"URL flag", [](DisplaySettings& s) { s.UrlFiles = true; }, "URL", true},
      {"slot", [](DisplaySettings& s) { s.Extensions[1] = "TXT"; s.ExtensionCount = 1; }, "txt", true},
      {"second slot", [](DisplaySettings& s) { s.Extensions[1] = "DOC"; s.Extensions[2] = "TXT"; s.ExtensionCount = 2; }, "TXT", true},
      {"slot past the count", [](DisplaySettings& s) { s.Extensions[1] = "DOC"; s.Extensions[2] = "TXT"; s.ExtensionCount = 1; }, "TXT", false},
      {"count 0", [](DisplaySettings& s) { s.Extensions[1] = "TXT"; }, "TXT", false},
      {"slot compared as stored", [](DisplaySettings& s) { s.Extensions[1] = "txt"; s.ExtensionCount = 1; }, "txt", false},
      {"EXE in a slot does not count", [](DisplaySettings& s) { s.Extensions[1] = "EXE"; s.ExtensionCount = 1; }, "EXE", false},
      {"AllFiles is not consulted", [](DisplaySettings& s) { s.AllFiles = true; }, "DOC", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form->Settings.Display = DisplaySettings{};
    c.set(form->Settings.Display);
    EXPECT_EQ(FileFilter(form->Settings.Display).Shows(c.ext), c.shown);
  }
}

TEST_F(ScanFolderTest, TheFilterLeavesOutFilesButNeverFolders) {
  os.files.AddFile("C:\\User\\a.txt");
  os.files.AddFile("C:\\User\\a.doc");
  os.files.AddFile("C:\\User\\noext");
  os.files.AddFile("C:\\User\\Only\\b.doc");
  form->Settings.Display.AllFiles = false;
  form->Settings.Display.Extensions[1] = "TXT";
  form->Settings.Display.ExtensionCount = 1;
  Rebuild();
  EXPECT_EQ(Paths(), (std::vector<std::string>{"C:\\User\\Only", "C:\\User\\a.txt"}));

  form->Settings.Display.NoExtensionFiles = true;
  Rebuild();
  EXPECT_EQ(Paths(), (std::vector<std::string>{"C:\\User\\Only", "C:\\User\\a.txt", "C:\\User\\noext"}));
}

TEST_F(ScanFolderTest, FavoritesAndDesktopAreNeverFiltered) {
  os.files.AddFile("C:\\Fav\\page.doc");
  os.files.AddFile("C:\\Desk\\note.doc");
  os.files.AddFile("C:\\User\\skip.doc");
  form->Settings.Display.AllFiles = false;
  form->Settings.Display.ShowFavorites = true;
  form->Settings.Display.ShowDesktop = true;
  Rebuild();
  EXPECT_EQ(Paths(), (std::vector<std::string>{"C:\\Fav\\page.doc", "C:\\Desk\\note.doc"}));
}

TEST_F(ScanFolderTest, AFolderSortsFoldersThenExeUrlLnkAndOthersInExplorersOrder) {
  os.files.SetOrder(testing::TestFiles::Order::ReverseInsertion);
  for (const char* name : {"b.txt", "A.lnk", "z.url", "Tool.exe", "_x", "Zeta", "abc", "ABD", "ab", "\x88\x9F.txt",
                           "file10.txt", "file2.txt"}) {
    os.files.AddFile(std::string("C:\\User\\") + name);
  }
  os.files.AddFolder("C:\\User\\zdir");
  os.files.AddFolder("C:\\User\\Adir");
  Rebuild();
  std::vector<std::string> names;
  for (const Entry& rec : Registry()) names.push_back(rec.caption);
  EXPECT_EQ(names, (std::vector<std::string>{"Adir", "zdir", "Tool.exe", "z", "A", "_x", "ab", "abc", "ABD", "b.txt",
                                             "file2.txt", "file10.txt", "Zeta", "\x88\x9F.txt"}));
}

TEST_F(ScanFolderTest, RootsFollowOneAnotherAndSubFolderBlocksFollowTheirParents) {
  os.files.AddFile("C:\\Fav\\F1\\x.txt");
  os.files.AddFile("C:\\Fav\\f.txt");
  os.files.AddFile("C:\\Desk\\d.txt");
  os.files.AddFile("C:\\User\\U1\\U2\\deep.txt");
  os.files.AddFile("C:\\User\\U1\\one.txt");
  os.files.AddFile("C:\\User\\V\\v.txt");
  os.files.AddFile("C:\\User\\u.txt");
  form->Settings.Display.ShowFavorites = true;
  form->Settings.Display.ShowDesktop = true;
  Rebuild();
  EXPECT_EQ(Paths(), (std::vector<std::string>{
                         "C:\\Fav\\F1", "C:\\Fav\\f.txt", "C:\\Fav\\F1\\x.txt",     // Favorites
                         "C:\\Desk\\d.txt",                                          // Desktop
                         "C:\\User\\U1", "C:\\User\\V", "C:\\User\\u.txt",           // user folder
                         "C:\\User\\U1\\U2", "C:\\User\\U1\\one.txt",                // U1
                         "C:\\User\\U1\\U2\\deep.txt",                               // U2
                         "C:\\User\\V\\v.txt",                                       // V
                     }));
}

TEST_F(ScanFolderTest, AFolderWhoseNameEndsInByte5CListsItsEntries) {
  // 機能 is 8B 40 94 5C: its last byte is a backslash byte, but the path has no backslash there.
  const std::string kino = "\x8B\x40\x94\x5C";
  os.files.AddFile("C:\\User\\" + kino + "\\a.txt");
  os.files.AddFile("C:\\Top\\" + kino + "\\b.txt");
  Rebuild();
  EXPECT_EQ(Paths(), (std::vector<std::string>{"C:\\User\\" + kino, "C:\\User\\" + kino + "\\a.txt"}));

  form->Build.Rebuild("C:\\Top\\" + kino);
  EXPECT_EQ(Paths(), (std::vector<std::string>{"C:\\Top\\" + kino + "\\b.txt"}));
}

}  // namespace
}  // namespace kanpyon
