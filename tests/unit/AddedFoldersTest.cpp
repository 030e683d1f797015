#include "settings/AddedFolders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/TestPlatform.h"
#include "settings/Settings.h"

namespace kanpyon::settings {
namespace {

using testing::TestPlatform;
using Folders = std::vector<std::string>;

const std::string IniPath = "C:\\Kanpyon\\Kanpyon.INI";
// 表 (95 5C): its second byte is a backslash.
const std::string Hyou = "\x95\x5C";

std::string TwentyOnePaths() {
  std::string text = "[Folders]\r\n";
  for (int slot = 1; slot <= 21; ++slot) text += "Path" + std::to_string(slot) + "=D:\\F" + std::to_string(slot) + "\r\n";
  return text;
}

Folders FirstTwenty() {
  Folders folders;
  for (int slot = 1; slot <= 20; ++slot) folders.push_back("D:\\F" + std::to_string(slot));
  return folders;
}

TEST(AddedFoldersTest, ReadInKeyOrderLeavingOutWhatIsNoFolder) {
  struct Case {
    const char* name;
    std::string file;
    Folders folders;
  };
  const Case cases[] = {
      {"no section", "[System]\r\nPath=C:\\Tools\r\n", {}},
      {"in key order, whatever order the lines stand in",
       "[Folders]\r\nPath3=C:\\Three\r\nPath1=C:\\One\r\nPath2=\\\\server\\share\\Two\r\n",
       {"C:\\One", "\\\\server\\share\\Two", "C:\\Three"}},
      {"gaps: empty and missing keys are no folder", "[Folders]\r\nPath1=\r\nPath2=C:\\Two\r\nPath5=C:\\Five\r\n",
       {"C:\\Two", "C:\\Five"}},
      {"a folder named again is read once, at its first key",
       "[Folders]\r\nPath1=C:\\Tools\r\nPath2=c:\\TOOLS\\\r\nPath3=C:\\Other\r\nPath4=C:\\Tools\r\n",
       {"C:\\Tools", "C:\\Other"}},
      {"21 keys: the first 20 are read", TwentyOnePaths(), FirstTwenty()},
      {"keys past Path20 and other names are not folders",
       "[Folders]\r\nPath0=C:\\Zero\r\nPath21=C:\\More\r\nPath01=C:\\Padded\r\nFolder1=C:\\Other\r\n", {}},
      {"a trailing backslash is dropped, but not from a drive's root",
       "[Folders]\r\nPath1=C:\\Tools\\\r\nPath2=D:\\\r\n", {"C:\\Tools", "D:\\"}},
      {"a double-byte character ending in 5C keeps it",
       "[Folders]\r\nPath1=C:\\" + Hyou + "\r\n", {"C:\\" + Hyou}},
      {"odd paths: relative, drive-relative, rooted without a drive, a bare share mark",
       "[Folders]\r\nPath1=Tools\r\nPath2=C:\r\nPath3=C:Tools\r\nPath4=\\Tools\r\nPath5=\\\\\r\nPath6=..\\Up\r\n", {}},
      {"quotes and blanks around are the file's, a blank kept inside quotes is the path's",
       "[Folders]\r\nPath1 =  \"C:\\My Tools\"  \r\n  path2=' D:\\Lead'\r\n", {"C:\\My Tools"}},
      {"a folder that is not there is read all the same", "[Folders]\r\nPath1=Q:\\Not\\There\r\n",
       {"Q:\\Not\\There"}},
      {"the section's name in any case", "[folders]\r\nPATH1=C:\\One\r\n", {"C:\\One"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestPlatform os;
    os.files.AddFile(IniPath, c.file);
    EXPECT_EQ(ReadAddedFolders(TIniFile(os, IniPath)), c.folders);
  }
}

TEST(AddedFoldersTest, WritingTakesOnlyTheLinesOfTheList) {
  struct Case {
    const char* name;
    std::string before;
    Folders folders;
    std::string after;
  };
  const std::string other = "[System]\r\nPath=C:\\User\r\n; mine\r\n";
  const Case cases[] = {
      {"no folders and no section: no section", other, {}, other},
      {"the first folder makes the section at the end", other, {"C:\\One"}, other + "[Folders]\r\nPath1=C:\\One\r\n"},
      {"one more follows the last", "[Folders]\r\nPath1=C:\\One\r\n; note\r\n", {"C:\\One", "D:\\Two"},
       "[Folders]\r\nPath1=C:\\One\r\nPath2=D:\\Two\r\n; note\r\n"},
      {"the first removed: the rest move up and the last key goes",
       "[Folders]\r\nPath1=C:\\One\r\nPath2=D:\\Two\r\nPath3=E:\\Three\r\n", {"D:\\Two", "E:\\Three"},
       "[Folders]\r\nPath1=D:\\Two\r\nPath2=E:\\Three\r\n"},
      {"the last one removed: no Path key is left", "[Folders]\r\nPath1=C:\\One\r\n[After]\r\nK=v\r\n", {},
       "[Folders]\r\n[After]\r\nK=v\r\n"},
      {"a file that reads as the list stays, gaps, duplicates and odd values too",
       "[Folders]\r\nPath2=C:\\One\r\nPath3=c:\\one\\\r\nPath4=Tools\r\nPath7=D:\\Two\r\n", {"C:\\One", "D:\\Two"},
       "[Folders]\r\nPath2=C:\\One\r\nPath3=c:\\one\\\r\nPath4=Tools\r\nPath7=D:\\Two\r\n"},
      {"a changed list fills the keys in order and drops the rest up to Path20",
       "[Folders]\r\nPath2=C:\\One\r\nPath4=Tools\r\nPath7=D:\\Two\r\nPath21=X:\\Kept\r\n", {"D:\\Two"},
       "[Folders]\r\nPath21=X:\\Kept\r\nPath1=D:\\Two\r\n"},
      {"lines of other sections stay", "[System]\r\nPath1=C:\\NotMine\r\n[Folders]\r\nPath1=C:\\One\r\n", {},
       "[System]\r\nPath1=C:\\NotMine\r\n[Folders]\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestPlatform os;
    os.files.AddFile(IniPath, c.before);
    TIniFile ini(os, IniPath);
    WriteAddedFolders(ini, c.folders);
    ini.UpdateFile();
    EXPECT_EQ(os.ReadWholeFile(IniPath), c.after);
    EXPECT_EQ(ReadAddedFolders(TIniFile(os, IniPath)), c.folders);
  }
}

// A Kanpyon that knows nothing of added folders rewrites its own keys and keeps the section.
TEST(AddedFoldersTest, TheSettingsOfAnOlderKanpyonLeaveTheSectionAsItIs) {
  TestPlatform os;
  const std::string folders = "[Folders]\r\nPath1=C:\\One\r\nPath2=Q:\\Not\\There\r\n";
  os.files.AddFile(IniPath, "[System]\r\nPath=C:\\Old\r\n" + folders);
  DisplaySettings display;
  display.AllFiles = true;
  Save(os, IniPath, "C:\\New", display);
  const std::string written = *os.ReadWholeFile(IniPath);
  EXPECT_NE(written.find(folders), std::string::npos);
  EXPECT_EQ(ReadAddedFolders(TIniFile(os, IniPath)), (Folders{"C:\\One", "Q:\\Not\\There"}));
}

TEST(AddedFoldersTest, SameFolderPathIgnoresLetterCaseAndATrailingBackslash) {
  struct Case {
    std::string a;
    std::string b;
    bool same;
  };
  const Case cases[] = {
      {"C:\\Tools", "c:\\TOOLS", true},
      {"C:\\Tools\\", "C:\\Tools", true},
      {"D:\\", "d:\\", true},
      {"C:\\Tools", "C:\\Tool", false},
      {"C:\\" + Hyou, "C:\\" + Hyou + "\\", true},
      {"C:\\" + Hyou, "C:\\", false},
      // Second bytes are not letters: ヂ (83 61) is not ア (83 41).
      {"C:\\\x83\x61", "C:\\\x83\x41", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + " / " + c.b);
    EXPECT_EQ(SameFolderPath(c.a, c.b), c.same);
  }
}

}  // namespace
}  // namespace kanpyon::settings
