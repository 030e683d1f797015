#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

namespace kanpyon::testing {
namespace {

using namespace platform::attr;

std::vector<platform::FoundEntry> List(const TestFiles& files, const std::string& pattern, bool* ok = nullptr) {
  std::vector<platform::FoundEntry> found;
  const bool result = files.FindFiles(pattern, [&found](const platform::FoundEntry& e) {
    found.push_back(e);
    return true;
  });
  if (ok) *ok = result;
  return found;
}

std::vector<std::string> NamesOf(const std::vector<platform::FoundEntry>& entries) {
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  return names;
}

TEST(TestFilesTest, ListingGivesDotsFirstThenEntriesInInsertionOrderWithAttributes) {
  TestFiles files;
  files.AddFile("C:\\U\\b.txt", "x");
  files.AddFolder("C:\\U\\Sub", Hidden);
  files.AddFile("C:\\U\\a.exe", "", ReadOnly | System | Archive);
  const auto found = List(files, "C:\\U\\*.*");
  ASSERT_EQ(NamesOf(found), (std::vector<std::string>{".", "..", "b.txt", "Sub", "a.exe"}));
  EXPECT_EQ(found[0].attributes & Directory, Directory);
  EXPECT_EQ(found[1].attributes & Directory, Directory);
  EXPECT_EQ(found[2].attributes, Archive);
  EXPECT_EQ(found[3].attributes, Directory | Hidden);
  EXPECT_EQ(found[4].attributes, ReadOnly | System | Archive);
}

TEST(TestFilesTest, EnumerationOrderCanBeChosen) {
  TestFiles files;
  files.AddFile("C:\\U\\b");
  files.AddFile("C:\\U\\C");
  files.AddFile("C:\\U\\a");
  files.SetOrder(TestFiles::Order::ReverseInsertion);
  EXPECT_EQ(NamesOf(List(files, "C:\\U\\*.*")), (std::vector<std::string>{".", "..", "a", "C", "b"}));
  files.SetOrder(TestFiles::Order::ByName);
  EXPECT_EQ(NamesOf(List(files, "C:\\U\\*.*")), (std::vector<std::string>{".", "..", "a", "b", "C"}));
}

TEST(TestFilesTest, ExactPatternMatchesLongOrShortNameWithoutCaseAndGivesTheLongName) {
  TestFiles files;
  files.AddFile("C:\\Program Files\\Common Files\\x.dll");
  files.SetShortName("C:\\Program Files", "PROGRA~1");
  files.SetShortName("C:\\Program Files\\Common Files", "COMMON~1");
  struct Case {
    std::string pattern;
    std::string name;
  };
  const Case cases[] = {
      {"C:\\PROGRA~1", "Program Files"},
      {"c:\\progra~1\\common~1", "Common Files"},
      {"C:\\program files\\COMMON FILES\\X.DLL", "x.dll"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(NamesOf(List(files, c.pattern)), std::vector<std::string>{c.name});
  }
  bool ok = true;
  EXPECT_TRUE(List(files, "C:\\NoSuch", &ok).empty());
  EXPECT_FALSE(ok);
}

TEST(TestFilesTest, UnreadableFolderCannotBeListedNorSearched) {
  TestFiles files;
  files.AddFile("C:\\Secret\\a.txt", "x");
  files.SetUnreadable("C:\\Secret");
  bool ok = true;
  List(files, "C:\\Secret\\*.*", &ok);
  EXPECT_FALSE(ok);
  List(files, "C:\\Secret\\a.txt", &ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(files.DirectoryExists("C:\\Secret"));
}

TEST(TestFilesTest, FileAttributesAreInvalidForMissingPathsAndAFileWithBackslash) {
  TestFiles files;
  files.AddFile("C:\\U\\a.txt", "x", Hidden);
  EXPECT_EQ(files.FileAttributes("C:\\U\\a.txt"), Hidden);
  EXPECT_EQ(files.FileAttributes("C:\\U\\a.txt\\"), Invalid);
  EXPECT_EQ(files.FileAttributes("C:\\U\\missing"), Invalid);
  EXPECT_EQ(files.FileAttributes(""), Invalid);
  EXPECT_EQ(files.FileAttributes("C:\\"), Directory);
  EXPECT_FALSE(files.DirectoryExists(""));
  EXPECT_FALSE(files.DirectoryExists("C:\\U\\a.txt"));
  EXPECT_TRUE(files.DirectoryExists("c:\\u\\"));
}

TEST(TestFilesTest, NamesWithBackslashSecondBytesAreOneElement) {
  TestFiles files;
  const std::string so = "\x83\x5C";  // ソ
  files.AddFile("C:\\" + so + "\\f.txt", "x");
  EXPECT_EQ(files.Names("C:\\"), std::vector<std::string>{so});
  EXPECT_EQ(files.ReadWholeFile("C:\\" + so + "\\f.txt"), "x");
}

TEST(TestFilesTest, ReplaceRefusesReadOnlyFileReadOnlyFolderAndInjectedFailureChangingNothing) {
  TestFiles files;
  files.AddFile("C:\\A\\ro.ini", "old");
  files.SetReadOnly("C:\\A\\ro.ini");
  files.AddFile("C:\\B\\in.ini", "old");
  files.SetReadOnly("C:\\B");
  files.AddFile("C:\\C\\fail.ini", "old");
  files.FailWritesTo("C:\\C\\fail.ini");
  EXPECT_FALSE(files.ReplaceWholeFile("C:\\A\\ro.ini", "new"));
  EXPECT_FALSE(files.ReplaceWholeFile("C:\\B\\in.ini", "new"));
  EXPECT_FALSE(files.ReplaceWholeFile("C:\\B\\other.ini", "new"));
  EXPECT_FALSE(files.ReplaceWholeFile("C:\\C\\fail.ini", "new"));
  EXPECT_FALSE(files.ReplaceWholeFile("C:\\Missing\\x.ini", "new"));
  EXPECT_EQ(files.Contents("C:\\A\\ro.ini"), "old");
  EXPECT_EQ(files.Contents("C:\\B\\in.ini"), "old");
  EXPECT_EQ(files.Contents("C:\\C\\fail.ini"), "old");
  EXPECT_FALSE(files.Exists("C:\\B\\other.ini"));
  EXPECT_EQ(files.replaceAttempts.size(), 5u);
  EXPECT_TRUE(files.replaced.empty());

  EXPECT_TRUE(files.ReplaceWholeFile("C:\\C\\new.ini", "made"));
  EXPECT_EQ(files.ReadWholeFile("C:\\C\\new.ini"), "made");
  EXPECT_EQ(files.FileAttributes("C:\\C\\new.ini"), Archive);
}

TEST(TestFilesTest, AFolderThatRefusesNewFilesLetsItsFilesBeRewrittenInPlace) {
  TestFiles files;
  files.AddFile("C:\\A\\k.ini", "old");
  files.AddFile("C:\\A\\ro.ini", "old");
  files.SetReadOnly("C:\\A\\ro.ini");
  files.SetRefusesNewFiles("C:\\A");
  EXPECT_TRUE(files.ReplaceWholeFile("C:\\A\\k.ini", "new"));
  EXPECT_EQ(files.Contents("C:\\A\\k.ini"), "new");
  EXPECT_FALSE(files.ReplaceWholeFile("C:\\A\\n.ini", "new"));
  EXPECT_FALSE(files.Exists("C:\\A\\n.ini"));
  EXPECT_FALSE(files.ReplaceWholeFile("C:\\A\\ro.ini", "new"));
  EXPECT_EQ(files.Contents("C:\\A\\ro.ini"), "old");
  EXPECT_EQ(files.rewrittenInPlace, std::vector<std::string>{"C:\\A\\k.ini"});
  EXPECT_EQ(files.replaced, std::vector<std::string>{"C:\\A\\k.ini"});
  files.SetRefusesNewFiles("C:\\A", false);
  EXPECT_TRUE(files.ReplaceWholeFile("C:\\A\\n.ini", "new"));
  EXPECT_EQ(files.rewrittenInPlace.size(), 1u);
}

TEST(TestFilesTest, LinkListsItsTargetAndCarriesTheReparseAttribute) {
  TestFiles files;
  files.AddFile("C:\\U\\a.txt");
  files.AddLink("C:\\U\\Loop", "C:\\U");
  EXPECT_EQ(files.FileAttributes("C:\\U\\Loop"), Directory | ReparsePoint);
  EXPECT_EQ(NamesOf(List(files, "C:\\U\\Loop\\*.*")), (std::vector<std::string>{".", "..", "a.txt", "Loop"}));
  EXPECT_EQ(NamesOf(List(files, "C:\\U\\Loop\\Loop\\Loop\\*.*")),
            (std::vector<std::string>{".", "..", "a.txt", "Loop"}));
  EXPECT_EQ(files.ReadWholeFile("C:\\U\\Loop\\a.txt"), "");
}

TEST(TestFilesTest, FinalPathResolvesLinksOnTheWayInStoredCase) {
  TestFiles files;
  files.AddFolder("C:\\Data\\Real\\Inner");
  files.AddLink("C:\\U\\ToReal", "C:\\Data\\Real");
  files.AddLink("C:\\U\\ToLink", "C:\\U\\ToReal");
  files.AddLink("C:\\U\\Self", "C:\\U\\Self");
  struct Case {
    std::string path;
    std::string expected;
  };
  const Case cases[] = {
      {"c:\\data\\real\\", "C:\\Data\\Real"},
      {"C:\\U\\toreal\\inner", "C:\\Data\\Real\\Inner"},
      {"C:\\U\\ToLink\\", "C:\\Data\\Real"},
      {"C:\\U\\Self", ""},
      {"C:\\U\\Missing", ""},
      {"C:\\", "C:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(files.FinalPath(c.path), c.expected);
  }
}

TEST(TestFilesTest, WildcardsMatchAndAVisitorCanStop) {
  TestFiles files;
  files.AddFile("C:\\U\\a.txt");
  files.AddFile("C:\\U\\b.TXT");
  files.AddFile("C:\\U\\noext");
  EXPECT_EQ(NamesOf(List(files, "C:\\U\\*.txt")), (std::vector<std::string>{"a.txt", "b.TXT"}));
  EXPECT_EQ(NamesOf(List(files, "C:\\U\\no*.*")), std::vector<std::string>{"noext"});
  int seen = 0;
  files.FindFiles("C:\\U\\*.*", [&seen](const platform::FoundEntry&) { return ++seen < 2; });
  EXPECT_EQ(seen, 2);
}

TEST(TestFilesTest, RemoveTakesAFolderWithEverythingInItAndAttributesCanChange) {
  TestFiles files;
  files.AddFile("C:\\U\\Gone\\deep\\a.txt");
  files.AddFile("C:\\U\\keep.txt");
  files.Remove("c:\\u\\gone");
  EXPECT_FALSE(files.Exists("C:\\U\\Gone\\deep\\a.txt"));
  EXPECT_FALSE(files.DirectoryExists("C:\\U\\Gone"));
  EXPECT_EQ(files.Names("C:\\U"), std::vector<std::string>{"keep.txt"});
  files.SetAttributes("C:\\U\\keep.txt", Hidden | System);
  EXPECT_EQ(files.FileAttributes("C:\\U\\keep.txt"), Hidden | System);
  // A folder stays a folder whatever else is set.
  files.SetAttributes("C:\\U", Hidden);
  EXPECT_EQ(files.FileAttributes("C:\\U"), Directory | Hidden);
  EXPECT_THROW(files.Remove("C:\\U\\nosuch"), std::invalid_argument);
}

TEST(TestFilesTest, DriveRootListsWithoutDots) {
  TestFiles files;
  files.AddFolder("D:\\Data");
  EXPECT_EQ(NamesOf(List(files, "D:\\*.*")), std::vector<std::string>{"Data"});
}

}  // namespace
}  // namespace kanpyon::testing
