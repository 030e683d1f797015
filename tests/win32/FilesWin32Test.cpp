// The real file area on a real (Wine) file system: what only Windows file systems show, beyond
// the cases both platforms share.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {
namespace {

void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW data;
  const HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = data.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + L"\\" + name;
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        DeleteFileW(path.c_str());
      }
    } while (FindNextFileW(find, &data));
    FindClose(find);
  }
  RemoveDirectoryW(folder.c_str());
}

// A fresh folder under the temporary folder for each test, removed afterwards.
class FilesTest : public ::testing::Test {
 protected:
  FilesTest() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    folder_ = std::wstring(temp) + L"kanpyon-files-" + std::to_wstring(GetCurrentProcessId());
    RemoveTree(folder_);
    CreateDirectoryW(folder_.c_str(), nullptr);
    base_ = Narrow(folder_) + "\\";
  }
  ~FilesTest() override { RemoveTree(folder_); }

  std::vector<std::string> Names(const std::string& pattern) {
    std::vector<std::string> names;
    platform_.FindFiles(pattern, [&](const platform::FoundEntry& entry) {
      names.push_back(entry.name);
      return true;
    });
    return names;
  }

  std::vector<std::string> FolderContents() { return Names(base_ + "*"); }

  Win32Platform platform_;
  std::wstring folder_;
  std::string base_;
};

TEST_F(FilesTest, ReplaceRoundTripsLargeAndBinaryContents) {
  std::string contents(3 * 1024 * 1024 + 17, '\0');
  for (std::size_t i = 0; i < contents.size(); ++i) contents[i] = static_cast<char>(i * 31 % 251);
  ASSERT_TRUE(platform_.ReplaceWholeFile(base_ + "big.bin", contents));
  EXPECT_EQ(platform_.ReadWholeFile(base_ + "big.bin"), contents);
  ASSERT_TRUE(platform_.ReplaceWholeFile(base_ + "big.bin", "short"));
  EXPECT_EQ(platform_.ReadWholeFile(base_ + "big.bin"), "short");
  EXPECT_EQ(FolderContents(), (std::vector<std::string>{".", "..", "big.bin"}));
}

TEST_F(FilesTest, ReplaceRefusesAReadOnlyFileAndLeavesNothingBehind) {
  const std::string ini = base_ + "Kanpyon.INI";
  ASSERT_TRUE(platform_.ReplaceWholeFile(ini, "[System]\r\nPath=\r\n"));
  ASSERT_TRUE(SetFileAttributesW(Wide(ini).c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(platform_.ReplaceWholeFile(ini, "changed"));
  EXPECT_EQ(platform_.ReadWholeFile(ini), "[System]\r\nPath=\r\n");
  EXPECT_NE(platform_.FileAttributes(ini) & platform::attr::ReadOnly, 0u);
  EXPECT_EQ(FolderContents(), (std::vector<std::string>{".", "..", "Kanpyon.INI"}));
}

TEST_F(FilesTest, ReplaceFailsForAFolderOrAMissingFolder) {
  ASSERT_TRUE(CreateDirectoryW(Wide(base_ + "sub").c_str(), nullptr));
  EXPECT_FALSE(platform_.ReplaceWholeFile(base_ + "sub", "x"));
  EXPECT_FALSE(platform_.ReplaceWholeFile(base_ + "missing\\a.ini", "x"));
  EXPECT_EQ(FolderContents(), (std::vector<std::string>{".", "..", "sub"}));
  EXPECT_EQ(Names(base_ + "sub\\*"), (std::vector<std::string>{".", ".."}));
}

TEST_F(FilesTest, ReplaceKeepsTheHiddenMark) {
  const std::string ini = base_ + "hidden.ini";
  ASSERT_TRUE(platform_.ReplaceWholeFile(ini, "one"));
  ASSERT_TRUE(SetFileAttributesW(Wide(ini).c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(platform_.ReplaceWholeFile(ini, "two"));
  EXPECT_EQ(platform_.ReadWholeFile(ini), "two");
  EXPECT_NE(platform_.FileAttributes(ini) & platform::attr::Hidden, 0u);
}

TEST_F(FilesTest, DoubleByteNamesWithA5CSecondByteSurviveTheRoundTrip) {
  const std::string name = "\x95\x5C\x8E\xA6.txt";  // 表示.txt
  ASSERT_TRUE(platform_.ReplaceWholeFile(base_ + name, "x"));
  EXPECT_EQ(FolderContents(), (std::vector<std::string>{".", "..", name}));
  EXPECT_EQ(platform_.ReadWholeFile(base_ + name), "x");
  EXPECT_NE(GetFileAttributesW((folder_ + L"\\\u8868\u793A.txt").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(FilesTest, AShortNameFindsTheStoredLongName) {
  const std::wstring longPath = folder_ + L"\\A folder with a long name";
  ASSERT_TRUE(CreateDirectoryW(longPath.c_str(), nullptr));
  wchar_t shortPath[MAX_PATH] = {};
  ASSERT_NE(GetShortPathNameW(longPath.c_str(), shortPath, MAX_PATH), 0u);
  ASSERT_NE(std::wstring(shortPath), longPath);
  std::vector<platform::FoundEntry> found;
  EXPECT_TRUE(platform_.FindFiles(Narrow(shortPath), [&](const platform::FoundEntry& entry) {
    found.push_back(entry);
    return true;
  }));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, "A folder with a long name");
  EXPECT_NE(found[0].attributes & platform::attr::Directory, 0u);
}

TEST_F(FilesTest, EnumerationStopsWhenTheVisitorSaysSo) {
  for (const char* name : {"a", "b", "c"}) ASSERT_TRUE(platform_.ReplaceWholeFile(base_ + name, name));
  int visits = 0;
  EXPECT_TRUE(platform_.FindFiles(base_ + "*", [&](const platform::FoundEntry&) { return ++visits < 2; }));
  EXPECT_EQ(visits, 2);
  EXPECT_FALSE(platform_.FindFiles(base_ + "nothing*", [](const platform::FoundEntry&) { return true; }));
}

TEST_F(FilesTest, QueriesOnMissingThingsGiveTheirFailureValues) {
  EXPECT_FALSE(platform_.DirectoryExists(""));
  EXPECT_FALSE(platform_.DirectoryExists(base_ + "missing"));
  EXPECT_TRUE(platform_.DirectoryExists(Narrow(folder_)));
  ASSERT_TRUE(platform_.ReplaceWholeFile(base_ + "file", "x"));
  EXPECT_FALSE(platform_.DirectoryExists(base_ + "file"));
  EXPECT_EQ(platform_.FileAttributes(base_ + "missing"), platform::attr::Invalid);
  EXPECT_FALSE(platform_.ReadWholeFile(base_ + "missing").has_value());
  EXPECT_FALSE(platform_.ReadWholeFile(Narrow(folder_)).has_value());
  EXPECT_EQ(platform_.ReadWholeFile(base_ + "file"), "x");
}

}  // namespace
}  // namespace kanpyon::win32
