// What the program relies on from the platform's files, checked against each platform alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "shell/Common.h"
#include "tests/contract/Fixture.h"

namespace kanpyon::contract {
namespace {

using namespace platform::attr;

std::vector<platform::FoundEntry> Find(platform::Platform& platform, const std::string& pattern, bool* ok = nullptr) {
  std::vector<platform::FoundEntry> found;
  const bool result = platform.FindFiles(pattern, [&found](const platform::FoundEntry& entry) {
    found.push_back(entry);
    return true;
  });
  if (ok) *ok = result;
  return found;
}

std::set<std::string> Names(platform::Platform& platform, const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : Find(platform, folder + "\\*.*")) names.insert(entry.name);
  return names;
}

const platform::FoundEntry* Entry(const std::vector<platform::FoundEntry>& found, const std::string& name) {
  const auto it = std::find_if(found.begin(), found.end(), [&name](const auto& e) { return e.name == name; });
  return it == found.end() ? nullptr : &*it;
}

TEST(FilesContractTest, ListingGivesDotsFirstThenEveryEntryWithItsAttributes) {
  Fixture f;
  f.AddFolder("list");
  f.AddFile("list\\plain.txt", "p");
  f.AddFile("list\\hidden.txt", "h", Hidden);
  f.AddFile("list\\system.dat", "s", System);
  f.AddFile("list\\ro.txt", "r", ReadOnly);
  f.AddFolder("list\\Sub");
  f.AddFolder("list\\HiddenSub", Hidden);
  const auto found = Find(f.Platform(), f.PathOf("list\\*.*"));
  ASSERT_EQ(found.size(), 8u);
  EXPECT_EQ(found[0].name, ".");
  EXPECT_EQ(found[1].name, "..");
  EXPECT_TRUE(found[0].attributes & Directory);
  EXPECT_TRUE(found[1].attributes & Directory);

  struct Case {
    const char* name;
    std::uint32_t set;
    std::uint32_t clear;
  };
  const Case cases[] = {
      {"plain.txt", Archive, Hidden | System | ReadOnly | Directory},
      {"hidden.txt", Hidden, System | ReadOnly | Directory},
      {"system.dat", System, Hidden | ReadOnly | Directory},
      {"ro.txt", ReadOnly, Hidden | System | Directory},
      {"Sub", Directory, Hidden | System | ReadOnly},
      {"HiddenSub", Directory | Hidden, System | ReadOnly},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto* entry = Entry(found, c.name);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->attributes & c.set, c.set);
    EXPECT_EQ(entry->attributes & c.clear, 0u);
    EXPECT_EQ(f.Platform().FileAttributes(f.PathOf(std::string("list\\") + c.name)), entry->attributes);
  }
}

TEST(FilesContractTest, AnExactNameFindsThatOneEntryWithoutRegardToCase) {
  Fixture f;
  f.AddFolder("exact");
  f.AddFile("exact\\Mixed Case.txt", "x");
  f.AddFile("exact\\other.txt", "y");
  const auto found = Find(f.Platform(), f.PathOf("EXACT\\mixed case.TXT"));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, "Mixed Case.txt");
  EXPECT_EQ(shell::FindLongName(f.Platform(), f.PathOf("exact\\MIXED CASE.TXT")), "Mixed Case.txt");
  EXPECT_EQ(shell::FindLongName(f.Platform(), f.PathOf("exact\\missing.txt")), "");
}

TEST(FilesContractTest, AShortNameLeadsToTheStoredLongName) {
  Fixture f;
  f.AddFolder("Long Folder Name");
  f.AddFile("Long Folder Name\\A Long File Name.text", "x");
  const std::string shortFolder = f.ShortName("Long Folder Name");
  const std::string shortFile = f.ShortName("Long Folder Name\\A Long File Name.text");
  if (shortFolder.empty() || shortFile.empty()) GTEST_SKIP() << "this file system keeps no short names";
  const auto found = Find(f.Platform(), f.PathOf(shortFolder + "\\" + shortFile));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, "A Long File Name.text");
  EXPECT_EQ(shell::GetLongPath(f.Platform(), f.PathOf(shortFolder + "\\" + shortFile)),
            shell::GetLongPath(f.Platform(), f.Root()) + "\\Long Folder Name\\A Long File Name.text");
}

TEST(FilesContractTest, MissingPathsHaveInvalidAttributesAndCannotBeListed) {
  Fixture f;
  f.AddFile("here.txt", "x");
  auto& p = f.Platform();
  EXPECT_EQ(p.FileAttributes(f.PathOf("nosuch")), Invalid);
  EXPECT_EQ(p.FileAttributes(f.PathOf("nosuch\\deeper.txt")), Invalid);
  bool ok = true;
  EXPECT_TRUE(Find(p, f.PathOf("nosuch\\*.*"), &ok).empty());
  EXPECT_FALSE(ok);
  EXPECT_TRUE(Find(p, f.PathOf("nosuch.txt"), &ok).empty());
  EXPECT_FALSE(ok);
  EXPECT_FALSE(p.DirectoryExists(f.PathOf("nosuch")));
  EXPECT_FALSE(p.DirectoryExists(f.PathOf("here.txt")));
  EXPECT_FALSE(p.DirectoryExists(""));
  EXPECT_TRUE(p.DirectoryExists(f.Root()));
  EXPECT_FALSE(p.ReadWholeFile(f.PathOf("nosuch.txt")));
}

// Where a session end keeps the settings it could not write: a folder made with the ones on the
// way, and the copy deleted once it has been saved.
TEST(FilesContractTest, CreateFolderMakesTheFoldersOnTheWayAndRemoveFileDeletesOneFile) {
  Fixture f;
  f.AddFile("here.txt", "x");
  auto& p = f.Platform();
  EXPECT_TRUE(p.CreateFolder(f.PathOf("a\\b\\Kanpyon")));
  EXPECT_TRUE(p.DirectoryExists(f.PathOf("a\\b\\Kanpyon")));
  EXPECT_TRUE(p.CreateFolder(f.PathOf("a\\b\\Kanpyon")));
  EXPECT_FALSE(p.CreateFolder(f.PathOf("here.txt")));
  ASSERT_TRUE(p.ReplaceWholeFile(f.PathOf("a\\b\\Kanpyon\\kept.INI"), "k"));
  EXPECT_TRUE(p.RemoveFile(f.PathOf("a\\b\\Kanpyon\\kept.INI")));
  EXPECT_EQ(p.FileAttributes(f.PathOf("a\\b\\Kanpyon\\kept.INI")), Invalid);
  EXPECT_FALSE(p.RemoveFile(f.PathOf("a\\b\\Kanpyon\\kept.INI")));
  EXPECT_FALSE(p.RemoveFile(f.PathOf("a\\b\\Kanpyon")));
  EXPECT_TRUE(p.DirectoryExists(f.PathOf("a\\b\\Kanpyon")));
}

TEST(FilesContractTest, ReplaceSwapsTheWholeFileAndLeavesNoTemporaryFile) {
  Fixture f;
  f.AddFolder("ini");
  f.AddFile("ini\\Kanpyon.INI", "[System]\r\nPath=C:\\Old\r\n");
  auto& p = f.Platform();
  const std::string longer = "[System]\r\nPath=C:\\New\r\n" + std::string(5000, ';') + "\r\n";
  ASSERT_TRUE(p.ReplaceWholeFile(f.PathOf("ini\\Kanpyon.INI"), longer));
  EXPECT_EQ(p.ReadWholeFile(f.PathOf("ini\\Kanpyon.INI")), longer);
  ASSERT_TRUE(p.ReplaceWholeFile(f.PathOf("ini\\Kanpyon.INI"), "short"));
  EXPECT_EQ(p.ReadWholeFile(f.PathOf("ini\\Kanpyon.INI")), "short");
  ASSERT_TRUE(p.ReplaceWholeFile(f.PathOf("ini\\New.INI"), ""));
  EXPECT_EQ(p.ReadWholeFile(f.PathOf("ini\\New.INI")), "");
  EXPECT_EQ(Names(p, f.PathOf("ini")), (std::set<std::string>{".", "..", "Kanpyon.INI", "New.INI"}));
  EXPECT_FALSE(p.ReplaceWholeFile(f.PathOf("nosuch\\x.INI"), "x"));
}

TEST(FilesContractTest, ReplaceRefusesAReadOnlyFileAndChangesNothing) {
  Fixture f;
  f.AddFolder("ro");
  f.AddFile("ro\\Kanpyon.INI", "old");
  f.SetReadOnly("ro\\Kanpyon.INI");
  auto& p = f.Platform();
  EXPECT_FALSE(p.ReplaceWholeFile(f.PathOf("ro\\Kanpyon.INI"), "new"));
  EXPECT_EQ(p.ReadWholeFile(f.PathOf("ro\\Kanpyon.INI")), "old");
  EXPECT_TRUE(p.FileAttributes(f.PathOf("ro\\Kanpyon.INI")) & ReadOnly);
  EXPECT_EQ(Names(p, f.PathOf("ro")), (std::set<std::string>{".", "..", "Kanpyon.INI"}));
}

TEST(FilesContractTest, ReplaceRefusesAFolderThatRefusesWritesAndChangesNothing) {
  Fixture f;
  f.AddFolder("locked");
  f.AddFile("locked\\Kanpyon.INI", "old");
  f.SetReadOnly("locked");
  if (!f.FolderRefusesWrites("locked")) {
    GTEST_SKIP() << "a read-only mark on a folder does not stop writes into it on this system";
  }
  auto& p = f.Platform();
  EXPECT_FALSE(p.ReplaceWholeFile(f.PathOf("locked\\Kanpyon.INI"), "new"));
  EXPECT_FALSE(p.ReplaceWholeFile(f.PathOf("locked\\Other.INI"), "new"));
  EXPECT_EQ(p.ReadWholeFile(f.PathOf("locked\\Kanpyon.INI")), "old");
  EXPECT_EQ(Names(p, f.PathOf("locked")), (std::set<std::string>{".", "..", "Kanpyon.INI"}));
}

}  // namespace
}  // namespace kanpyon::contract
