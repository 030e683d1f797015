// The real file area on a real (Wine) file system: what only Windows file systems show, beyond
// the cases both platforms share.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/FileReplace_win.h"
#include "platform/win32/Handle.h"
#include "platform/win32/LongPaths_win.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"
#include "tests/support/ScratchFolder.h"

namespace kanpyon::win32 {
namespace {

// A fresh folder under the temporary folder for each test, removed afterwards.
class FilesTest : public ::testing::Test {
 protected:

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
  support::ScratchFolder scratch_{L"kanpyon-files-"};
  const std::wstring folder_ = scratch_.Path();
  const std::string base_ = Narrow(folder_) + "\\";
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

// A scanner or a sync client opens the file without sharing it for a moment: the read tries
// again, as a replace does, and gets the file once it is let go; a hold that outlasts the wait
// leaves it unread, never read as empty.
TEST_F(FilesTest, AReadWaitsForAFileAnotherProgramHoldsAndGivesUpAfterASecond) {
  const std::string ini = base_ + "Kanpyon.INI";
  ASSERT_TRUE(platform_.ReplaceWholeFile(ini, "[SelFile]\r\nAllFiles=0\r\n"));
  for (const DWORD held : {DWORD{300}, DWORD{INFINITE}}) {
    SCOPED_TRACE(held == INFINITE ? "held until the read has given up" : "held 300 ms");
    FileHandle holder(CreateFileW(Wide(ini).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(holder);
    // Without the wait the read fails at once.
    EXPECT_EQ(CreateFileW(Wide(ini).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    std::thread release;
    if (held != INFINITE) {
      release = std::thread([&] {
        Sleep(held);
        holder.Reset();
      });
    }
    const platform::FileRead read = platform_.ReadFileUpTo(ini, 1000);
    if (release.joinable()) release.join();
    if (held == INFINITE) {
      EXPECT_EQ(read.status, platform::ReadStatus::Unreadable);
      EXPECT_EQ(read.bytes, "");
    } else {
      EXPECT_EQ(read.status, platform::ReadStatus::Read);
      EXPECT_EQ(read.bytes, "[SelFile]\r\nAllFiles=0\r\n");
    }
  }
}

TEST_F(FilesTest, AReadTellsAMissingFileFromOneTooLargeAndAFolder) {
  ASSERT_TRUE(platform_.ReplaceWholeFile(base_ + "file", "12345"));
  EXPECT_EQ(platform_.ReadFileUpTo(base_ + "missing", 10).status, platform::ReadStatus::Missing);
  EXPECT_EQ(platform_.ReadFileUpTo(base_ + "missing\\file", 10).status, platform::ReadStatus::Missing);
  EXPECT_EQ(platform_.ReadFileUpTo(base_ + "file", 4).status, platform::ReadStatus::TooLarge);
  EXPECT_EQ(platform_.ReadFileUpTo(base_ + "file", 5).bytes, "12345");
  EXPECT_EQ(platform_.ReadFileUpTo(Narrow(folder_), 10).status, platform::ReadStatus::Unreadable);
}

// The replace's steps with failures on cue: each list holds the errors that the next calls of
// that step fail with; once it is used up, the real call is made.
class ScriptedSteps : public FileReplaceSteps {
 public:
  std::vector<DWORD> temporaryErrors;
  // Give a temporary file's name without making the file (GetTempFileNameW under Wine did so in a
  // folder that refuses new files).
  bool nameOnly = false;
  std::vector<DWORD> replaceErrors;
  std::vector<DWORD> moveErrors;
  // What a failing ReplaceFileW has done to the target before it reports its error.
  std::function<void(const std::wstring& target)> failedReplaceLeaves;
  std::vector<std::string> calls;
  std::vector<DWORD> waits;

  BOOL MakeTemporary(const std::wstring& folder, std::wstring& name) override {
    calls.push_back("temporary");
    if (nameOnly) {
      name = folder + L"kpy1234.tmp";
      return TRUE;
    }
    return Fail(temporaryErrors) ? 0 : FileReplaceSteps::MakeTemporary(folder, name);
  }
  BOOL Replace(const std::wstring& target, const std::wstring& replacement) override {
    calls.push_back("replace");
    if (replaceErrors.empty()) return FileReplaceSteps::Replace(target, replacement);
    if (failedReplaceLeaves) failedReplaceLeaves(target);
    return !Fail(replaceErrors);
  }
  BOOL Move(const std::wstring& from, const std::wstring& to) override {
    calls.push_back("move");
    return Fail(moveErrors) ? FALSE : FileReplaceSteps::Move(from, to);
  }
  void Wait(DWORD milliseconds) override { waits.push_back(milliseconds); }

 private:
  static bool Fail(std::vector<DWORD>& errors) {
    if (errors.empty()) return false;
    SetLastError(errors.front());
    errors.erase(errors.begin());
    return true;
  }
};

using Calls = std::vector<std::string>;

TEST_F(FilesTest, AnExistingFileIsReplacedWithReplaceFileAndANewOneMovedIntoPlace) {
  const std::wstring ini = folder_ + L"\\Kanpyon.INI";
  ScriptedSteps create;
  ASSERT_TRUE(ReplaceFileContents(create, ini, "first"));
  EXPECT_EQ(create.calls, (Calls{"temporary", "move"}));
  ScriptedSteps replace;
  ASSERT_TRUE(ReplaceFileContents(replace, ini, "second"));
  EXPECT_EQ(replace.calls, (Calls{"temporary", "replace"}));
  EXPECT_TRUE(replace.waits.empty());
  EXPECT_EQ(platform_.ReadWholeFile(Narrow(ini)), "second");
  EXPECT_EQ(FolderContents(), (std::vector<std::string>{".", "..", "Kanpyon.INI"}));
}

TEST_F(FilesTest, AMoveRefusedForAMomentIsTriedAgainWithGrowingWaits) {
  struct Case {
    const char* name;
    bool existing;  // the file is there, so ReplaceFileW is the step that fails
    DWORD error;
  };
  const Case cases[] = {
      {"replace: sharing violation", true, ERROR_SHARING_VIOLATION},
      {"replace: access denied", true, ERROR_ACCESS_DENIED},
      {"replace: the old file could not be removed", true, ERROR_UNABLE_TO_REMOVE_REPLACED},
      {"move: sharing violation", false, ERROR_SHARING_VIOLATION},
      {"move: access denied", false, ERROR_ACCESS_DENIED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring ini = folder_ + L"\\Kanpyon.INI";
    DeleteFileW(ini.c_str());
    if (c.existing) {
      ASSERT_TRUE(platform_.ReplaceWholeFile(Narrow(ini), "old"));
    }
    ScriptedSteps steps;
    (c.existing ? steps.replaceErrors : steps.moveErrors) = {c.error, c.error, c.error};
    ASSERT_TRUE(ReplaceFileContents(steps, ini, "new"));
    EXPECT_EQ(steps.waits, (std::vector<DWORD>{15, 30, 60}));
    EXPECT_EQ(steps.calls.size(), 5u);
    EXPECT_EQ(platform_.ReadWholeFile(Narrow(ini)), "new");
    EXPECT_EQ(FolderContents(), (std::vector<std::string>{".", "..", "Kanpyon.INI"}));
  }
}

TEST_F(FilesTest, AFileHeldForGoodIsGivenUpAfterAboutASecondAndLeftWhole) {
  const std::wstring ini = folder_ + L"\\Kanpyon.INI";
  ASSERT_TRUE(platform_.ReplaceWholeFile(Narrow(ini), "old"));
  ScriptedSteps steps;
  steps.replaceErrors.assign(50, ERROR_SHARING_VIOLATION);
  EXPECT_FALSE(ReplaceFileContents(steps, ini, "new"));
  EXPECT_EQ(steps.waits, (std::vector<DWORD>{15, 30, 60, 120, 240, 480}));
  EXPECT_LE(std::accumulate(steps.waits.begin(), steps.waits.end(), DWORD{0}), 1000u);
  EXPECT_EQ(steps.calls, (Calls{"temporary", "replace", "replace", "replace", "replace", "replace", "replace", "replace"}));
  EXPECT_EQ(platform_.ReadWholeFile(Narrow(ini)), "old");
  EXPECT_EQ(FolderContents(), (std::vector<std::string>{".", "..", "Kanpyon.INI"}));
}

TEST_F(FilesTest, OtherErrorsAreNotTriedAgain) {
  const std::wstring ini = folder_ + L"\\Kanpyon.INI";
  ASSERT_TRUE(platform_.ReplaceWholeFile(Narrow(ini), "old"));
  ScriptedSteps steps;
  steps.replaceErrors = {ERROR_INVALID_PARAMETER};
  EXPECT_FALSE(ReplaceFileContents(steps, ini, "new"));
  EXPECT_TRUE(steps.waits.empty());
  EXPECT_EQ(steps.calls, (Calls{"temporary", "replace"}));
  EXPECT_EQ(platform_.ReadWholeFile(Narrow(ini)), "old");
  EXPECT_EQ(FolderContents(), (std::vector<std::string>{".", "..", "Kanpyon.INI"}));
}

// ReplaceFileW can fail after the old file has left its name; the new one is then moved there.
TEST_F(FilesTest, AReplaceThatLeftTheNameFreeEndsWithAMove) {
  struct Case {
    const char* name;
    DWORD error;
    std::vector<std::string> left;  // beside the settings file afterwards
  };
  const Case cases[] = {
      {"the old file removed", ERROR_UNABLE_TO_MOVE_REPLACEMENT, {".", "..", "Kanpyon.INI"}},
      {"the old file renamed", ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, {".", "..", "Kanpyon.INI", "renamed.old"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring ini = folder_ + L"\\Kanpyon.INI";
    ASSERT_TRUE(platform_.ReplaceWholeFile(Narrow(ini), "old"));
    ScriptedSteps steps;
    steps.replaceErrors = {c.error};
    steps.failedReplaceLeaves = [&](const std::wstring& target) {
      if (c.error == ERROR_UNABLE_TO_MOVE_REPLACEMENT) {
        DeleteFileW(target.c_str());
      } else {
        MoveFileW(target.c_str(), (folder_ + L"\\renamed.old").c_str());
      }
    };
    ASSERT_TRUE(ReplaceFileContents(steps, ini, "new"));
    EXPECT_EQ(steps.calls, (Calls{"temporary", "replace", "move"}));
    EXPECT_EQ(platform_.ReadWholeFile(Narrow(ini)), "new");
    EXPECT_EQ(FolderContents(), c.left);
    DeleteFileW((folder_ + L"\\renamed.old").c_str());
  }
}

TEST_F(FilesTest, AMoveThatFailsAfterTheOldFileLeftItsNameKeepsTheNewContents) {
  const std::wstring ini = folder_ + L"\\Kanpyon.INI";
  ASSERT_TRUE(platform_.ReplaceWholeFile(Narrow(ini), "old"));
  ScriptedSteps steps;
  steps.replaceErrors = {ERROR_UNABLE_TO_MOVE_REPLACEMENT};
  steps.failedReplaceLeaves = [](const std::wstring& target) { DeleteFileW(target.c_str()); };
  steps.moveErrors = {ERROR_INVALID_PARAMETER};
  EXPECT_FALSE(ReplaceFileContents(steps, ini, "new"));
  const std::vector<std::string> left = FolderContents();
  ASSERT_EQ(left.size(), 3u);
  EXPECT_EQ(platform_.ReadWholeFile(base_ + left[2]), "new");
}

// A folder that refuses new files while the file itself takes writes.
TEST_F(FilesTest, WhereNoTemporaryFileCanBeMadeTheFileIsRewrittenInPlace) {
  const std::wstring ini = folder_ + L"\\Kanpyon.INI";
  const std::string old(5000, 'o');
  ASSERT_TRUE(platform_.ReplaceWholeFile(Narrow(ini), old));
  for (const std::string& contents : {std::string("shorter"), old + old, std::string()}) {
    SCOPED_TRACE(contents.size());
    ScriptedSteps steps;
    steps.temporaryErrors = {ERROR_ACCESS_DENIED};
    // The last as in Wine, where the folder refusing new files still gives a name.
    steps.nameOnly = contents.empty();
    ASSERT_TRUE(ReplaceFileContents(steps, ini, contents));
    EXPECT_EQ(steps.calls, (Calls{"temporary"}));
    EXPECT_EQ(platform_.ReadWholeFile(Narrow(ini)), contents);
  }
  EXPECT_EQ(FolderContents(), (std::vector<std::string>{".", "..", "Kanpyon.INI"}));
}

TEST_F(FilesTest, WithoutATemporaryFileAMissingOrUnwritableFileIsRefused) {
  const std::wstring ini = folder_ + L"\\Kanpyon.INI";
  ScriptedSteps missing;
  missing.temporaryErrors = {ERROR_ACCESS_DENIED};
  EXPECT_FALSE(ReplaceFileContents(missing, ini, "new"));
  EXPECT_EQ(FolderContents(), (std::vector<std::string>{".", ".."}));

  ASSERT_TRUE(platform_.ReplaceWholeFile(Narrow(ini), "old"));
  // Another program has the file open and shares neither reading nor writing.
  FileHandle holder(CreateFileW(ini.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(holder);
  ScriptedSteps held;
  held.temporaryErrors = {ERROR_ACCESS_DENIED};
  EXPECT_FALSE(ReplaceFileContents(held, ini, "new"));
  holder.Reset();
  EXPECT_EQ(platform_.ReadWholeFile(Narrow(ini)), "old");

  ASSERT_TRUE(SetFileAttributesW(ini.c_str(), FILE_ATTRIBUTE_READONLY));
  ScriptedSteps readOnly;
  EXPECT_FALSE(ReplaceFileContents(readOnly, ini, "new"));
  EXPECT_TRUE(readOnly.calls.empty());
  EXPECT_EQ(platform_.ReadWholeFile(Narrow(ini)), "old");
}

// A real program holding the file: the save waits for it instead of failing.
TEST_F(FilesTest, AFileHeldByAnotherProgramForAMomentIsStillReplaced) {
  const std::string ini = base_ + "Kanpyon.INI";
  ASSERT_TRUE(platform_.ReplaceWholeFile(ini, "old"));
  FileHandle holder(CreateFileW(Wide(ini).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(holder);
  std::thread release([&holder] {
    Sleep(150);
    holder.Reset();
  });
  const bool replaced = platform_.ReplaceWholeFile(ini, "new");
  release.join();
  EXPECT_TRUE(replaced);
  EXPECT_EQ(platform_.ReadWholeFile(ini), "new");
  // Wine's ReplaceFileW leaves a file "rfe*.tmp" of its own behind each time it fails; ours are
  // "kpy*.tmp" and must all be gone.
  for (const std::string& name : FolderContents()) EXPECT_FALSE(name.starts_with("kpy")) << name;
}

// A folder more than MAX_PATH characters deep under the test's folder, made one level at a time.
std::wstring MakeDeepFolder(const std::wstring& under) {
  std::wstring folder = under;
  for (wchar_t level = L'a'; folder.size() <= MAX_PATH; ++level) {
    folder += L"\\" + std::wstring(60, level);
    if (!CreateDirectoryW(folder.c_str(), nullptr)) return {};
  }
  return folder;
}

TEST_F(FilesTest, AFolderDeeperThanMaxPathIsListedAndTakesAReplace) {
  const std::wstring deep = MakeDeepFolder(folder_);
  ASSERT_GT(deep.size(), static_cast<std::size_t>(MAX_PATH));
  const std::string base = Narrow(deep) + "\\";
  ASSERT_TRUE(platform_.ReplaceWholeFile(base + "Kanpyon.INI", "first"));
  ASSERT_TRUE(platform_.ReplaceWholeFile(base + "Kanpyon.INI", "second"));
  EXPECT_EQ(platform_.ReadWholeFile(base + "Kanpyon.INI"), "second");
  // Written through a temporary file beside it, which is gone.
  EXPECT_EQ(Names(base + "*"), (std::vector<std::string>{".", "..", "Kanpyon.INI"}));
  EXPECT_TRUE(platform_.DirectoryExists(Narrow(deep)));
}

TEST_F(FilesTest, TheShellIsGivenALongPathInAFormShortEnoughForIt) {
  const std::wstring deep = MakeDeepFolder(folder_);
  ASSERT_FALSE(deep.empty());
  const std::wstring file = deep + L"\\A program with a long name.exe";
  ASSERT_TRUE(platform_.ReplaceWholeFile(Narrow(file), "MZ"));
  const std::wstring shell = ShellForm(file);
  EXPECT_LT(shell.size(), static_cast<std::size_t>(MAX_PATH));
  EXPECT_FALSE(shell.starts_with(L"\\\\?\\"));
  EXPECT_EQ(platform_.ReadWholeFile(Narrow(shell)), "MZ");
  // A path short enough already, and one that names nothing, stay as they are.
  EXPECT_EQ(ShellForm(folder_), folder_);
  EXPECT_EQ(ShellForm(deep + L"\\missing.exe"), deep + L"\\missing.exe");
}

// Opened, a path that long goes to the shell as its short name on Windows; under Wine, whose
// CreateProcess cannot start a program whose long name passes MAX_PATH, as that short name's
// \\?\ form. Either names the file; a short path stays as it is.
TEST_F(FilesTest, ALongPathIsOpenedByItsShortNameInTheFormTheSystemStartsIt) {
  const std::wstring deep = MakeDeepFolder(folder_);
  ASSERT_FALSE(deep.empty());
  const std::wstring file = deep + L"\\A program with a long name.exe";
  ASSERT_TRUE(platform_.ReplaceWholeFile(Narrow(file), "MZ"));
  const std::wstring shell = ShellForm(file);
  ASSERT_NE(shell, file);
  EXPECT_EQ(OpenForm(file, false), shell);
  EXPECT_EQ(OpenForm(file, true), L"\\\\?\\" + shell);
  EXPECT_EQ(platform_.ReadWholeFile(Narrow(OpenForm(file, true))), "MZ");
  for (const bool wine : {false, true}) {
    SCOPED_TRACE(wine);
    EXPECT_EQ(OpenForm(folder_ + L"\\short.exe", wine), folder_ + L"\\short.exe");
    EXPECT_EQ(OpenForm(deep + L"\\missing.exe", wine), deep + L"\\missing.exe");
  }
}

}  // namespace
}  // namespace kanpyon::win32
