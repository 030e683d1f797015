// One running copy per settings file: the claimed name, and a second start that hands over to
// the first.
#include "app/SingleInstance.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "app/MainForm.h"
#include "platform/testing/TestPlatform.h"
#include "tests/support/StartedForm.h"

namespace kanpyon {
namespace {

using support::Furnish;
using support::IniFile;
using testing::TestPlatform;

constexpr char ProgramFolder[] = "C:\\Program Files\\Kanpyon";

TEST(SingleInstanceTest, EveryWayOfNamingTheSettingsFileGivesOneName) {
  TestPlatform p;
  Furnish(p);
  p.files.SetShortName("C:\\Program Files", "PROGRA~1");
  p.files.AddLink("C:\\Linked", ProgramFolder);
  const std::string name = InstanceName(p, IniFile);
  EXPECT_TRUE(std::regex_match(name, std::regex("Kanpyon-[0-9A-F]{16}"))) << name;
  struct Case {
    const char* path;
    bool same;
  };
  const Case cases[] = {
      {"C:\\Program Files\\Kanpyon\\Kanpyon.INI", true},
      {"c:\\program files\\KANPYON\\kanpyon.ini", true},
      {"\\\\?\\C:\\Program Files\\Kanpyon\\Kanpyon.INI", true},
      {"C:\\PROGRA~1\\Kanpyon\\Kanpyon.INI", true},
      {"C:\\Linked\\Kanpyon.INI", true},
      {"C:\\Program Files\\Kanpyon\\launch.INI", false},
      {"C:\\Program Files\\Other\\Kanpyon.INI", false},
      {"D:\\Program Files\\Kanpyon\\Kanpyon.INI", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(InstanceName(p, c.path) == name, c.same);
  }
}

TEST(SingleInstanceTest, NamesAreComparedInTheFileSystemsUpperCaseAndTheLongPrefixesAreDropped) {
  // Folders that are not there: the path is taken as it is written.
  TestPlatform p;
  struct Case {
    std::u16string a;
    std::u16string b;
    bool same;
  };
  const Case cases[] = {
      {u"C:\\Caf\u00E9\\K.INI", u"C:\\CAF\u00C9\\K.INI", true},
      {u"C:\\\u0434\u043E\u043C\\K.INI", u"C:\\\u0414\u041E\u041C\\K.INI", true},
      {u"\\\\?\\UNC\\server\\share\\K.INI", u"\\\\SERVER\\Share\\k.ini", true},
      {u"\\\\?\\X:\\K.INI", u"X:\\K.INI", true},
      {u"C:\\Caf\u00E9\\K.INI", u"C:\\Cafe\\K.INI", false},
  };
  for (const Case& c : cases) {
    const std::string a = p.NarrowText(c.a);
    const std::string b = p.NarrowText(c.b);
    SCOPED_TRACE(a + " / " + b);
    EXPECT_EQ(ComparablePath(p, a) == ComparablePath(p, b), c.same);
    EXPECT_EQ(InstanceName(p, a) == InstanceName(p, b), c.same);
  }
}

// Two processes of one user's session: each a test platform, sharing the session.
struct TwoStarts {
  TwoStarts() {
    Furnish(first);
    Furnish(second);
    second.session = first.session;
    first.files.AddFile(IniFile, "[System]\r\nPath=\r\n");
    second.files.AddFile(IniFile, "[System]\r\nPath=\r\n");
  }
  TestPlatform first;
  TestPlatform second;
};

TEST(SingleInstanceTest, ASecondStartEndsWritingNothingAndTheFirstShowsItsMenu) {
  TwoStarts s;
  s.first.app.cursor = {500, 600};
  int secondExit = -1;
  s.first.app.Post([&] {
    secondExit = RunProgram(s.second);
    // After what the second start asked for has reached the first.
    s.first.app.Post([&] { s.first.CloseMainWindow(); });
  });
  EXPECT_EQ(RunProgram(s.first), 0);

  EXPECT_EQ(secondExit, 0);
  EXPECT_EQ(s.second.app.loopRuns, 0);
  EXPECT_EQ(s.second.app.mainWindow, nullptr);
  EXPECT_TRUE(s.second.tray.calls.empty());
  EXPECT_TRUE(s.second.files.replaceAttempts.empty());
  EXPECT_TRUE(s.second.app.errorBoxes.empty());
  EXPECT_EQ(s.second.app.calls, std::vector<std::string>{"AskRunningInstance"});

  ASSERT_EQ(s.first.menus.popups.size(), 1u);
  EXPECT_EQ(s.first.menus.popups[0].at.x, 500);
  EXPECT_EQ(s.first.menus.popups[0].at.y, 600);
  EXPECT_TRUE(s.first.app.errorBoxes.empty());
  EXPECT_FALSE(s.first.files.replaceAttempts.empty());
}

TEST(SingleInstanceTest, TheNameIsHeldWhileTheProgramRunsAndFreeOnceItHasEnded) {
  TwoStarts s;
  std::size_t claimsWhileRunning = 0;
  s.first.app.Post([&] {
    claimsWhileRunning = s.first.session->claims.size();
    s.first.CloseMainWindow();
  });
  EXPECT_EQ(RunProgram(s.first), 0);
  EXPECT_EQ(claimsWhileRunning, 1u);
  EXPECT_TRUE(s.first.session->claims.empty());

  // A start right after the exit runs as the first did.
  s.second.app.Post([&] { s.second.CloseMainWindow(); });
  EXPECT_EQ(RunProgram(s.second), 0);
  EXPECT_EQ(s.second.app.loopRuns, 1);
  EXPECT_FALSE(s.second.files.replaceAttempts.empty());
  EXPECT_TRUE(s.first.menus.popups.empty());
}

TEST(SingleInstanceTest, CopiesWithTheirOwnSettingsFilesRunSideBySide) {
  // The first copy's claim stands for it (two forms in one test process would share the tray's
  // per-process window).
  TwoStarts s;
  const auto running = s.first.ClaimInstance(InstanceName(s.first, IniFile));
  ASSERT_NE(running, nullptr);
  s.second.app.programPath = "C:\\Tools\\Kanpyon.exe";
  s.second.files.AddFolder("C:\\Tools");
  s.second.app.Post([&] { s.second.CloseMainWindow(); });
  EXPECT_EQ(RunProgram(s.second), 0);
  EXPECT_EQ(s.second.app.loopRuns, 1);
  EXPECT_FALSE(s.second.files.Contents("C:\\Tools\\Kanpyon.INI").empty());
  EXPECT_EQ(s.second.session->claims.size(), 1u);
}

}  // namespace
}  // namespace kanpyon
