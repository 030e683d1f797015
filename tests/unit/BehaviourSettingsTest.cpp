#include "settings/BehaviourSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/TestPlatform.h"

namespace kanpyon::settings {
namespace {

using testing::TestPlatform;

const std::string IniPath = "C:\\Kanpyon\\Kanpyon.INI";

TEST(BehaviourSettingsTest, ReadAsWrittenWithTheirDefaults) {
  struct Case {
    const char* name;
    std::string file;
    BehaviourSettings settings;
  };
  const Case cases[] = {
      {"no file: no hotkeys, folders watched", "", {"", "", true}},
      {"both hotkeys and watching off", "[System]\r\nHotKey=Ctrl+Alt+K\r\nSearchHotKey=Ctrl+Alt+F\r\nWatch=0\r\n",
       {"Ctrl+Alt+K", "Ctrl+Alt+F", false}},
      {"a hotkey that reads as none is read as written", "[System]\r\nHotKey=Hyper+K\r\n", {"Hyper+K", "", true}},
      {"Watch that is no number keeps the default", "[System]\r\nWatch=off\r\n", {"", "", true}},
      {"Watch as the flags read it", "[System]\r\nWatch=2\r\n", {"", "", true}},
      {"keys of another section are not these", "[SelFile]\r\nWatch=0\r\nHotKey=F9\r\n", {"", "", true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestPlatform os;
    if (!c.file.empty()) os.files.AddFile(IniPath, c.file);
    EXPECT_EQ(ReadBehaviour(TIniFile(os, IniPath)), c.settings);
  }
}

TEST(BehaviourSettingsTest, WrittenOnlyWhereTheyDifferFromWhatTheFileReadsAs) {
  struct Case {
    const char* name;
    std::string before;
    BehaviourSettings settings;
    std::string after;
  };
  const Case cases[] = {
      {"nothing changed: no key is added", "[System]\r\nPath=C:\\U\r\n", {"", "", true}, "[System]\r\nPath=C:\\U\r\n"},
      {"watching off", "[System]\r\nPath=C:\\U\r\n", {"", "", false}, "[System]\r\nPath=C:\\U\r\nWatch=0\r\n"},
      {"watching on again", "[System]\r\nWatch=0\r\n", {"", "", true}, "[System]\r\nWatch=1\r\n"},
      {"a Watch that reads as on stays as written", "[System]\r\nWatch=yes\r\n", {"", "", true},
       "[System]\r\nWatch=yes\r\n"},
      {"new hotkeys follow the section's last key", "[System]\r\nPath=C:\\U\r\n", {"Ctrl+Alt+K", "Win+F", true},
       "[System]\r\nPath=C:\\U\r\nHotKey=Ctrl+Alt+K\r\nSearchHotKey=Win+F\r\n"},
      {"a hotkey as the file has it keeps its line", "[System]\r\nHotKey = ctrl + alt + k \r\n",
       {"ctrl + alt + k", "", true}, "[System]\r\nHotKey = ctrl + alt + k \r\n"},
      {"a value that reads as no hotkey stays until another is set", "[System]\r\nHotKey=Hyper+K\r\n",
       {"Hyper+K", "", true}, "[System]\r\nHotKey=Hyper+K\r\n"},
      {"a hotkey set to none empties its value", "[System]\r\nHotKey=Ctrl+Alt+K\r\nSearchHotKey=F9\r\n",
       {"", "F9", true}, "[System]\r\nHotKey=\r\nSearchHotKey=F9\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestPlatform os;
    os.files.AddFile(IniPath, c.before);
    TIniFile ini(os, IniPath);
    WriteBehaviour(ini, c.settings);
    ini.UpdateFile();
    EXPECT_EQ(os.ReadWholeFile(IniPath), c.after);
    EXPECT_EQ(ReadBehaviour(TIniFile(os, IniPath)), c.settings);
  }
}

}  // namespace
}  // namespace kanpyon::settings
