// A settings file that is there but cannot be read at start: held by another program (a
// scanner, the indexer, a sync client) or far too large. It is waited for a moment, as a save
// waits; what still cannot be read is never written over, is said once, and the program runs
// with the defaults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainForm.h"
#include "platform/testing/TestPlatform.h"
#include "settings/IniFile.h"
#include "tests/support/ReportedExceptions.h"
#include "ui/FillIn.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

using testing::TestFiles;
using testing::TestPlatform;

const std::string IniFile = "C:\\Program Files\\Kanpyon\\Kanpyon.INI";
const std::string Written = "[System]\r\nPath=C:\\windows\r\n[SelFile]\r\nAllFiles=0\r\nDiskFile=1\r\nKind01=TXT\r\n";

struct Machine {
  Machine() {
    p.files.AddFolder("C:\\Users\\guest\\Desktop");
    p.files.AddFolder("C:\\windows");
    p.files.AddFile(IniFile, Written);
  }
  TestPlatform p;
};

void ExpectTheFilesValues(const MainForm& form) {
  EXPECT_EQ(form.Settings.UserFolder, "C:\\windows");
  EXPECT_FALSE(form.Settings.Display.AllFiles);
  EXPECT_TRUE(form.Settings.Display.ShowDesktop);
  EXPECT_EQ(form.Settings.Display.Extensions[1], "TXT");
}

void ExpectTheDefaults(const MainForm& form) {
  EXPECT_EQ(form.Settings.UserFolder, "");
  EXPECT_TRUE(form.Settings.Display.AllFiles);
  EXPECT_FALSE(form.Settings.Display.ShowDesktop);
  EXPECT_EQ(form.Settings.Display.Extensions[1], "");
}

TEST(SettingsFileKeptTest, AFileHeldForAMomentAtStartIsReadOnceItIsFree) {
  Machine m;
  m.p.files.HoldOpen(IniFile, 400);
  MainForm form(m.p);
  ExpectTheFilesValues(form);
  EXPECT_EQ(m.p.files.heldWaits, std::vector<std::uint64_t>{400});
  EXPECT_TRUE(m.p.app.errorBoxes.empty());
  form.Menu.Exit->Click();
  EXPECT_TRUE(m.p.app.quitRequested);
  EXPECT_NE(m.p.files.Contents(IniFile).find("AllFiles=0\r\n"), std::string::npos);
}

// The case: held for 3 s, the program started 0.7 s into it, so the hold outlasts the
// second the read waits; the other program lets go before the close.
TEST(SettingsFileKeptTest, AFileHeldLongerThanTheWaitIsKeptAsItIsAndSaidOnce) {
  struct Case {
    const char* label;
    std::uint64_t held;
  };
  const Case cases[] = {{"held 2.3 s more", 2300}, {"held for good", TestFiles::Forever}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Machine m;
    m.p.files.HoldOpen(IniFile, c.held);
    MainForm form(m.p);
    ExpectTheDefaults(form);
    EXPECT_EQ(m.p.app.errorBoxes, std::vector<std::string>{FillIn(text::SettingsUnreadable, IniFile)});
    if (c.held != TestFiles::Forever) m.p.files.HoldOpen(IniFile, 0);

    // Neither a close nor a session end writes the defaults over the file, and neither is refused.
    EXPECT_TRUE(m.p.app.QueryEndSession());
    m.p.app.EndSession(false);
    m.p.app.RunQueue();
    form.Menu.Exit->Click();
    EXPECT_TRUE(m.p.app.quitRequested);
    EXPECT_TRUE(m.p.files.replaceAttempts.empty());
    EXPECT_EQ(m.p.files.Contents(IniFile), Written);
    EXPECT_EQ(m.p.app.errorBoxes.size(), 1u);
  }
}

TEST(SettingsFileKeptTest, AFileLargerThanTheLimitIsKeptAsItIsAndSaidOnce) {
  const std::string comment = "; " + std::string(98, 'x') + "\r\n";
  std::string large = Written;
  while (large.size() + comment.size() <= MaxIniFileSize) large += comment;
  large.append(MaxIniFileSize - large.size(), ';');
  ASSERT_EQ(large.size(), MaxIniFileSize);
  {
    SCOPED_TRACE("at the limit");
    Machine m;
    m.p.files.AddFile(IniFile, large);
    MainForm form(m.p);
    ExpectTheFilesValues(form);
    EXPECT_TRUE(m.p.app.errorBoxes.empty());
  }
  {
    SCOPED_TRACE("one byte more");
    Machine m;
    m.p.files.AddFile(IniFile, large + ";");
    MainForm form(m.p);
    ExpectTheDefaults(form);
    EXPECT_EQ(m.p.app.errorBoxes, std::vector<std::string>{FillIn(text::SettingsTooLarge, IniFile)});
    form.Menu.Exit->Click();
    EXPECT_TRUE(m.p.app.quitRequested);
    EXPECT_TRUE(m.p.files.replaceAttempts.empty());
    EXPECT_EQ(m.p.files.Contents(IniFile).size(), MaxIniFileSize + 1);
    EXPECT_EQ(m.p.app.errorBoxes.size(), 1u);
  }
}

// A file read at start that grows past the limit while the program runs (another program
// appending to it) cannot be read back at the close: it is left as it is, the close says so
// and goes on, and a session end ends without a word and without a refusal.
TEST(SettingsFileKeptTest, AFileThatGrowsPastTheLimitWhileRunningIsLeftAsItIsAndTheCloseGoesOn) {
  const std::string grown = Written + std::string(MaxIniFileSize, ';');
  {
    SCOPED_TRACE("the close");
    Machine m;
    support::ShowReportedExceptions(m.p);
    MainForm form(m.p);
    ExpectTheFilesValues(form);
    m.p.files.AddFile(IniFile, grown);
    form.Menu.Exit->Click();
    EXPECT_TRUE(m.p.app.quitRequested);
    EXPECT_EQ(m.p.app.errorBoxes, std::vector<std::string>{FillIn(text::SettingsTooLargeAtClose, IniFile)});
    EXPECT_TRUE(m.p.files.replaceAttempts.empty());
    EXPECT_EQ(m.p.files.Contents(IniFile), grown);
  }
  {
    SCOPED_TRACE("a session end");
    Machine m;
    support::ShowReportedExceptions(m.p);
    MainForm form(m.p);
    m.p.files.AddFile(IniFile, grown);
    EXPECT_TRUE(m.p.app.QueryEndSession());
    m.p.app.EndSession(true);
    EXPECT_TRUE(m.p.app.quitRequested);
    EXPECT_TRUE(m.p.app.errorBoxes.empty());
    EXPECT_TRUE(m.p.files.replaceAttempts.empty());
    EXPECT_EQ(m.p.files.Contents(IniFile), grown);
  }
}

// A file that cannot be read at all (its permissions deny the user) is kept the same way.
TEST(SettingsFileKeptTest, AnUnreadableFileIsKeptAsItIs) {
  Machine m;
  m.p.files.SetUnreadable(IniFile);
  MainForm form(m.p);
  ExpectTheDefaults(form);
  EXPECT_EQ(m.p.app.errorBoxes, std::vector<std::string>{FillIn(text::SettingsUnreadable, IniFile)});
  form.Menu.Exit->Click();
  EXPECT_TRUE(m.p.app.quitRequested);
  EXPECT_TRUE(m.p.files.replaceAttempts.empty());
}

}  // namespace
}  // namespace kanpyon
