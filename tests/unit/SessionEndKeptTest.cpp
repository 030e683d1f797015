// Windows ends the session while the settings file refuses the save: since Windows Vista a
// program without a visible window cannot stop that, so what the save would have written is
// kept in the user's local application data and offered at the next start. Nothing is lost:
// the copy goes only once a save into the settings file has worked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/KeptSettings.h"
#include "tests/support/ReportedExceptions.h"
#include "tests/support/StartedForm.h"
#include "ui/FillIn.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

using support::IniFile;

class SessionEndKeptTest : public support::StartedFormTest {
 protected:
  SessionEndKeptTest() {
    os.files.AddFile(IniFile, "[System]\r\nPath=\r\n; my note\r\n[SelFile]\r\nAllFiles=1\r\n");
    kept = *settings::KeptCopyPath(os, IniFile);
  }

  // A run whose session ends while the settings file refuses the save, with settings changed.
  void EndASessionThatCannotSave() {
    MainForm& form = Start();
    form.Settings.Display.AllFiles = false;
    form.Settings.Display.Extensions[1] = "TXT";
    os.files.SetReadOnly(IniFile);
    EXPECT_FALSE(os.app.QueryEndSession());
    os.app.EndSession(true);
    this->form.reset();
    os.app.quitRequested = false;
  }

  std::string Question() const { return FillIn(FillIn(text::KeptSettingsQuestion, IniFile), kept); }

  std::string kept;
};

TEST_F(SessionEndKeptTest, TheCopyIsKeptInTheUsersOwnFolderUnderANameOfThatFile) {
  EXPECT_EQ(kept.rfind("C:\\Users\\guest\\AppData\\Local\\Kanpyon\\Kanpyon-", 0), 0u) << kept;
  EXPECT_EQ(kept.size(), std::string("C:\\Users\\guest\\AppData\\Local\\Kanpyon\\Kanpyon-").size() + 16 + 4);
  // Another copy of the program, with a settings file elsewhere, keeps its own; one path in
  // another letter case is the same file to Windows.
  EXPECT_NE(*settings::KeptCopyPath(os, "D:\\Tools\\Kanpyon.INI"), kept);
  EXPECT_EQ(*settings::KeptCopyPath(os, "c:\\program files\\kanpyon\\Kanpyon.INI"), kept);
  os.app.localAppDataFolder.reset();
  EXPECT_FALSE(settings::KeptCopyPath(os, IniFile));
}

TEST_F(SessionEndKeptTest, ASaveRefusedAtASessionEndIsKeptWhole) {
  const std::string before = os.files.Contents(IniFile);
  EndASessionThatCannotSave();
  EXPECT_EQ(os.files.Contents(IniFile), before);
  ASSERT_TRUE(os.files.Exists(kept));
  const std::string copy = os.files.Contents(kept);
  EXPECT_NE(copy.find("; my note\r\n"), std::string::npos) << copy;
  EXPECT_NE(copy.find("AllFiles=0\r\n"), std::string::npos) << copy;
  EXPECT_NE(copy.find("Kind01=TXT\r\n"), std::string::npos) << copy;
  EXPECT_NE(copy.find("Kind20=\r\n"), std::string::npos) << copy;
  // No box while Windows ends the session.
  EXPECT_TRUE(os.app.errorBoxes.empty());
}

TEST_F(SessionEndKeptTest, TheKeptSettingsAreOfferedAtTheNextStartAndSavedWhenTaken) {
  EndASessionThatCannotSave();
  os.files.SetReadOnly(IniFile, false);
  os.app.answers = {true};
  MainForm& form = Start();
  EXPECT_EQ(os.app.questions, std::vector<std::string>{Question()});
  EXPECT_FALSE(form.Settings.Display.AllFiles);
  EXPECT_EQ(form.Settings.Display.Extensions[1], "TXT");
  EXPECT_EQ(form.Settings.Display.ExtensionCount, 1);
  form.Menu.Exit->Click();
  EXPECT_TRUE(os.app.quitRequested);
  const std::string saved = os.files.Contents(IniFile);
  EXPECT_NE(saved.find("AllFiles=0\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("; my note\r\n"), std::string::npos) << saved;
  EXPECT_FALSE(os.files.Exists(kept));
  os.app.quitRequested = false;
  Start();
  EXPECT_EQ(os.app.questions.size(), 1u);
}

TEST_F(SessionEndKeptTest, DeclinedTheFilesOwnSettingsStayAndTheCopyGoesWithTheNextSave) {
  EndASessionThatCannotSave();
  os.files.SetReadOnly(IniFile, false);
  os.app.answers = {false};
  MainForm& form = Start();
  EXPECT_EQ(os.app.questions, std::vector<std::string>{Question()});
  EXPECT_TRUE(form.Settings.Display.AllFiles);
  EXPECT_EQ(form.Settings.Display.ExtensionCount, 0);
  EXPECT_TRUE(os.files.Exists(kept));
  form.Menu.Exit->Click();
  EXPECT_NE(os.files.Contents(IniFile).find("AllFiles=1\r\n"), std::string::npos);
  EXPECT_FALSE(os.files.Exists(kept));
}

// Taken while the file still refuses: the close shows the error as ever, and the copy stays for
// the next start, so nothing is lost however often the save fails.
TEST_F(SessionEndKeptTest, TheCopyStaysWhileTheFileStillRefusesTheSave) {
  EndASessionThatCannotSave();
  support::ShowReportedExceptions(os);
  MainForm& form = Start();
  form.Menu.Exit->Click();
  EXPECT_FALSE(os.app.quitRequested);
  EXPECT_EQ(os.app.errorBoxes, std::vector<std::string>{FillIn(text::WriteError, IniFile)});
  EXPECT_TRUE(os.files.Exists(kept));
  // A second session end that cannot save keeps the copy up to date.
  form.Settings.Display.Extensions[2] = "DOC";
  EXPECT_FALSE(os.app.QueryEndSession());
  EXPECT_NE(os.files.Contents(kept).find("Kind02=DOC\r\n"), std::string::npos);
  EXPECT_NE(os.files.Contents(kept).find("Kind01=TXT\r\n"), std::string::npos);
}

// A file read at start that another program holds open as the session ends (a sync client) can
// be neither written nor read back: the copy is made fresh and holds every setting all the same.
TEST_F(SessionEndKeptTest, AFileHeldAtTheSessionEndKeepsEverySettingInTheCopy) {
  MainForm& form = Start();
  form.Settings.Display.AllFiles = false;
  form.Settings.Display.Extensions[1] = "TXT";
  os.files.HoldOpen(IniFile, testing::TestFiles::Forever);
  EXPECT_FALSE(os.app.QueryEndSession());
  ASSERT_TRUE(os.files.Exists(kept));
  const std::string copy = os.files.Contents(kept);
  EXPECT_NE(copy.find("AllFiles=0\r\n"), std::string::npos) << copy;
  EXPECT_NE(copy.find("Kind01=TXT\r\n"), std::string::npos) << copy;
}

// Only a session end keeps a copy: a close that fails leaves the program running, and nothing
// is lost then.
TEST_F(SessionEndKeptTest, AnOrdinaryCloseThatFailsKeepsNoCopy) {
  support::ShowReportedExceptions(os);
  MainForm& form = Start();
  os.files.SetReadOnly(IniFile);
  form.Menu.Exit->Click();
  EXPECT_FALSE(os.app.quitRequested);
  EXPECT_FALSE(os.files.Exists(kept));
  EXPECT_FALSE(os.app.QueryEndSession());
  EXPECT_TRUE(os.files.Exists(kept));
}

}  // namespace
}  // namespace kanpyon
