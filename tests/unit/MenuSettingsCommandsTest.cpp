// The commands of the menu-settings sub-menu, driven through the main form with scripted
// dialogs and folder browsers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "app/MainForm.h"
#include "app/commands/DisplaySettingsCommand.h"
#include "platform/testing/TestPlatform.h"
#include "settings/DisplaySettingsDialog.h"
#include "tests/support/StartedForm.h"
#include "ui/Errors.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

constexpr char OldFolder[] = "C:\\Old";
constexpr char NewFolder[] = "C:\\New";

class MenuSettingsCommandsTest : public support::StartedFormTest {
 protected:
  MenuSettingsCommandsTest() {
    platform.files.AddFile("C:\\Old\\old.txt");
    platform.files.AddFile("C:\\New\\new.txt");
    platform.files.AddFile("C:\\New\\tool.exe");
    platform.files.AddFile(support::IniFile, "[System]\r\nPath=C:\\Old\r\n");
  }

  // Whether the current build registered the path.
  bool Listed(const std::string& path) const {
    bool listed = false;
    form->Entries.ForEach([&](const Entry& entry) { listed = listed || entry.path == path; });
    return listed;
  }

  // Chooses the new folder in the browser, then cancels the dialog.
  void ChooseAndCancel(MainForm& form1) {
    platform.dialogs.folderAnswers.push_back(NewFolder);
    Script({[&](DisplaySettingsDialog& dialog) {
      // The new folder stands while the dialog decides about it.
      EXPECT_EQ(form1.Settings.UserFolder, NewFolder);
      dialog.ClickCancel();
    }});
    form1.Menu.ChooseFolder->Click();
    EXPECT_EQ(platform.dialogs.openings, 1);
  }

  void Script(testing::TestDialogs::Script script) { platform.dialogs.scripts.push_back(std::move(script)); }

  // The settings item's command as the form runs it, with its answer: whether it was confirmed.
  bool EditDisplaySettings(MainForm& form1) {
    return commands::EditDisplaySettings(platform, &form1, form1.Settings, *form1.Menu.SelectFiles,
                                         [&form1](const std::string& folder) { form1.Build.Rebuild(folder); });
  }

  testing::TestPlatform& platform = os;
};

void Confirm(DisplaySettingsDialog& dialog) { dialog.ClickOK(); }
void Cancel(DisplaySettingsDialog& dialog) { dialog.ClickCancel(); }

TEST_F(MenuSettingsCommandsTest, ChosenAndConfirmedFolderBecomesTheUserFolder) {
  MainForm& form1 = Start();
  ASSERT_TRUE(Listed("C:\\Old\\old.txt"));
  platform.dialogs.folderAnswers.push_back(NewFolder);
  Script({Confirm});
  form1.Menu.ChooseFolder->Click();
  EXPECT_EQ(platform.dialogs.browserTitles, std::vector<std::string>{text::FolderBrowserTitle});
  EXPECT_EQ(platform.dialogs.openings, 1);
  EXPECT_EQ(form1.Settings.UserFolder, NewFolder);
  EXPECT_TRUE(Listed("C:\\New\\new.txt"));
  EXPECT_FALSE(Listed("C:\\Old\\old.txt"));
}

TEST_F(MenuSettingsCommandsTest, ChosenButCancelledKeepsTheOldFolderAndRebuilds) {
  MainForm& form1 = Start();
  platform.files.AddFile("C:\\Old\\late.txt");
  ChooseAndCancel(form1);
  EXPECT_EQ(form1.Settings.UserFolder, OldFolder);
  EXPECT_FALSE(Listed("C:\\New\\new.txt"));
  // Rebuilt: a file made after the last build shows.
  EXPECT_TRUE(Listed("C:\\Old\\late.txt"));
}

TEST_F(MenuSettingsCommandsTest, ChosenButCancelledWithoutAFolderKeepsNone) {
  platform.files.AddFile(support::IniFile, "");
  MainForm& form1 = Start();
  ChooseAndCancel(form1);
  EXPECT_EQ(form1.Settings.UserFolder, "");
  EXPECT_FALSE(Listed("C:\\New\\new.txt"));
}

TEST_F(MenuSettingsCommandsTest, ACancelPutsTheKeptFolderBackWhateverTheDialogsLoopDid) {
  MainForm& form1 = Start();
  platform.dialogs.folderAnswers.push_back(NewFolder);
  Script({[&](DisplaySettingsDialog& dialog) {
    // Commands run in the dialog's loop: the remove command clears the user folder meanwhile.
    form1.Menu.RemoveFolder->Click();
    ASSERT_EQ(form1.Settings.UserFolder, "");
    dialog.ClickCancel();
  }});
  form1.Menu.ChooseFolder->Click();
  EXPECT_EQ(form1.Settings.UserFolder, OldFolder);
  EXPECT_TRUE(Listed("C:\\Old\\old.txt"));
  EXPECT_FALSE(Listed("C:\\New\\new.txt"));
}

// What the settings file holds as the user folder.
std::string SavedUserFolder(testing::TestPlatform& platform) {
  const std::string saved = platform.files.Contents(support::IniFile);
  const std::size_t start = saved.find("Path=");
  if (start == std::string::npos) return "(none)";
  return saved.substr(start + 5, saved.find("\r\n", start) - start - 5);
}

// The tray menu stays usable while the dialog is open, and Windows may end the session then: a
// close in that time writes the folder in force before the choice, since the chosen one has not
// been confirmed.
TEST_F(MenuSettingsCommandsTest, ACloseWhileTheChosenFolderAwaitsItsDialogWritesTheFolderInForce) {
  struct Case {
    const char* name;
    std::string settings;
    std::string inForce;
    bool sessionEnd;
  };
  const Case cases[] = {
      {"Kanpyon終了", "[System]\r\nPath=C:\\Old\r\n", OldFolder, false},
      {"a session end", "[System]\r\nPath=C:\\Old\r\n", OldFolder, true},
      {"Kanpyon終了, no folder before", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TestPlatform os;
    os.files.AddFile("C:\\Old\\old.txt");
    os.files.AddFile("C:\\New\\new.txt");
    os.files.AddFile(support::IniFile, c.settings);
    MainForm form1(os);
    os.dialogs.folderAnswers.push_back(NewFolder);
    os.dialogs.scripts.push_back({[&](DisplaySettingsDialog& dialog) {
      if (c.sessionEnd) {
        EXPECT_TRUE(os.app.QueryEndSession());
      } else {
        form1.Menu.Exit->Click();
        EXPECT_TRUE(os.app.quitRequested);
      }
      EXPECT_EQ(SavedUserFolder(os), c.inForce);
      // The choice still stands for the dialog itself.
      EXPECT_EQ(form1.Settings.UserFolder, NewFolder);
      dialog.ClickOK();
    }});
    form1.Menu.ChooseFolder->Click();
    // Confirmed afterwards, the new folder is the user folder and the next close writes it.
    EXPECT_EQ(form1.Settings.UserFolder, NewFolder);
    EXPECT_TRUE(os.app.QueryEndSession());
    EXPECT_EQ(SavedUserFolder(os), NewFolder);
  }
}

TEST_F(MenuSettingsCommandsTest, InsideNestedChoicesACloseWritesTheFolderInForceBeforeTheFirst) {
  MainForm& form1 = Start();
  platform.files.AddFolder("C:\\Other");
  platform.dialogs.folderAnswers.push_back(NewFolder);
  platform.dialogs.folderAnswers.push_back("C:\\Other");
  Script({[&](DisplaySettingsDialog&) {
            // A second choice from the tray menu while the first one's dialog is open.
            form1.Menu.ChooseFolder->Click();
            EXPECT_EQ(form1.Settings.UserFolder, "C:\\Other");
            // The inner one was confirmed, the outer one not yet: a close writes the old folder.
            EXPECT_TRUE(platform.app.QueryEndSession());
            EXPECT_EQ(SavedUserFolder(platform), OldFolder);
          },
          Cancel});
  Script({[&](DisplaySettingsDialog& inner) {
    EXPECT_TRUE(platform.app.QueryEndSession());
    EXPECT_EQ(SavedUserFolder(platform), OldFolder);
    inner.ClickOK();
  }});
  form1.Menu.ChooseFolder->Click();
  EXPECT_EQ(platform.dialogs.openings, 2);
  EXPECT_EQ(form1.Settings.UserFolder, OldFolder);
  EXPECT_TRUE(platform.app.QueryEndSession());
  EXPECT_EQ(SavedUserFolder(platform), OldFolder);
}

TEST_F(MenuSettingsCommandsTest, ADialogThatCannotBeMadePutsTheKeptFolderBack) {
  MainForm& form1 = Start();
  platform.dialogs.folderAnswers.push_back(NewFolder);
  Script({[](DisplaySettingsDialog&) { throw EOutOfResources("DialogBoxIndirectParamW"); }});
  EXPECT_THROW(form1.Menu.ChooseFolder->Click(), EOutOfResources);
  EXPECT_EQ(form1.Settings.UserFolder, OldFolder);
  EXPECT_TRUE(form1.Menu.SelectFiles->Enabled);
  EXPECT_TRUE(platform.app.QueryEndSession());
  EXPECT_EQ(SavedUserFolder(platform), OldFolder);
}

TEST_F(MenuSettingsCommandsTest, CancelledBrowserChangesNothing) {
  MainForm& form1 = Start();
  platform.files.AddFile("C:\\Old\\late.txt");
  platform.dialogs.folderAnswers.push_back(std::nullopt);
  form1.Menu.ChooseFolder->Click();
  EXPECT_EQ(platform.dialogs.browserTitles.size(), 1u);
  EXPECT_EQ(platform.dialogs.openings, 0);
  EXPECT_EQ(form1.Settings.UserFolder, OldFolder);
  EXPECT_FALSE(Listed("C:\\Old\\late.txt"));
}

TEST_F(MenuSettingsCommandsTest, RemoveClearsTheUserFolderWithoutAQuestion) {
  MainForm& form1 = Start();
  form1.Menu.RemoveFolder->Click();
  EXPECT_EQ(form1.Settings.UserFolder, "");
  EXPECT_FALSE(Listed("C:\\Old\\old.txt"));
  EXPECT_EQ(platform.dialogs.openings, 0);
  EXPECT_TRUE(platform.dialogs.browserTitles.empty());
  // Again with no folder set: still a rebuild, still nothing at the top.
  form1.Menu.RemoveFolder->Click();
  EXPECT_EQ(form1.Settings.UserFolder, "");
  EXPECT_FALSE(Listed("C:\\Old\\old.txt"));
}

TEST_F(MenuSettingsCommandsTest, UpdateShowsFilesMadeAfterTheLastBuild) {
  MainForm& form1 = Start();
  platform.files.AddFile("C:\\Old\\late.txt");
  EXPECT_FALSE(Listed("C:\\Old\\late.txt"));
  form1.Menu.UpdateMenu->Click();
  EXPECT_TRUE(Listed("C:\\Old\\late.txt"));
}

TEST_F(MenuSettingsCommandsTest, ConfirmedSettingsStoreAndRebuild) {
  platform.files.AddFile("C:\\Old\\tool.exe");
  MainForm& form1 = Start();
  ASSERT_TRUE(Listed("C:\\Old\\old.txt"));
  Script({[](DisplaySettingsDialog& dialog) {
    dialog.ClickRadio(TDialogRadio::ChosenFiles);
    dialog.SetCell(3, "log");
    dialog.ClickOK();
  }});
  form1.Menu.SelectFiles->Click();
  EXPECT_FALSE(form1.Settings.Display.AllFiles);
  EXPECT_EQ(form1.Settings.Display.Extensions[1], "LOG");
  EXPECT_EQ(form1.Settings.Display.ExtensionCount, 1);
  EXPECT_TRUE(Listed("C:\\Old\\tool.exe"));
  EXPECT_FALSE(Listed("C:\\Old\\old.txt"));
}

TEST_F(MenuSettingsCommandsTest, CancelledSettingsStoreNothingAndDoNotRebuild) {
  MainForm& form1 = Start();
  const DisplaySettings before = form1.Settings.Display;
  platform.files.AddFile("C:\\Old\\late.txt");
  Script({[](DisplaySettingsDialog& dialog) {
    dialog.ClickRadio(TDialogRadio::ChosenFiles);
    dialog.SetCell(1, "doc");
    dialog.Close();
  }});
  EXPECT_FALSE(EditDisplaySettings(form1));
  EXPECT_EQ(form1.Settings.Display, before);
  EXPECT_FALSE(Listed("C:\\Old\\late.txt"));
  EXPECT_TRUE(form1.Menu.SelectFiles->Enabled);
}

TEST_F(MenuSettingsCommandsTest, TheSettingsItemIsDisabledWhileTheDialogLives) {
  MainForm& form1 = Start();
  Script({[&](DisplaySettingsDialog&) { EXPECT_FALSE(form1.Menu.SelectFiles->Enabled); }, Confirm});
  EXPECT_TRUE(EditDisplaySettings(form1));
  EXPECT_TRUE(form1.Menu.SelectFiles->Enabled);
  // A script that leaves the dialog open fails the opening; the item comes back all the same.
  Script({[&](DisplaySettingsDialog&) { EXPECT_FALSE(form1.Menu.SelectFiles->Enabled); }});
  EXPECT_THROW(form1.Menu.SelectFiles->Click(), std::logic_error);
  EXPECT_TRUE(form1.Menu.SelectFiles->Enabled);
}

TEST_F(MenuSettingsCommandsTest, ASecondDialogOpensFromInsideTheFirst) {
  MainForm& form1 = Start();
  platform.dialogs.folderAnswers.push_back(NewFolder);
  Script({[&](DisplaySettingsDialog& outer) {
            outer.ClickRadio(TDialogRadio::ChosenFiles);
            outer.SetCell(1, "outer");
            // The tray menu works while the dialog is open: the folder command runs in its loop.
            form1.Menu.ChooseFolder->Click();
            EXPECT_FALSE(form1.Menu.SelectFiles->Enabled);
            EXPECT_EQ(form1.Settings.UserFolder, NewFolder);
            EXPECT_TRUE(Listed("C:\\New\\new.txt"));
          },
          Cancel});
  Script({[&](DisplaySettingsDialog& inner) {
    EXPECT_FALSE(form1.Menu.SelectFiles->Enabled);
    // The inner dialog reads the record, not the outer dialog's edits.
    EXPECT_TRUE(inner.AllFilesRadio.Checked);
    EXPECT_EQ(inner.ExtensionGrid.Cells[1], "");
    inner.ClickOK();
  }});
  form1.Menu.SelectFiles->Click();
  EXPECT_EQ(platform.dialogs.openings, 2);
  EXPECT_TRUE(form1.Menu.SelectFiles->Enabled);
  EXPECT_EQ(form1.Settings.UserFolder, NewFolder);
  EXPECT_EQ(form1.Settings.Display.Extensions[1], "");
  EXPECT_TRUE(form1.Settings.Display.AllFiles);
}

TEST_F(MenuSettingsCommandsTest, CommandsDoNotFailAfterAnEarlyStart) {
  platform.app.desktopFolder = std::nullopt;
  MainForm& form1 = Start();
  ASSERT_FALSE(form1.Build.Started());
  platform.dialogs.folderAnswers.push_back(NewFolder);
  platform.dialogs.folderAnswers.push_back(NewFolder);
  Script({Confirm});
  Script({Cancel});
  Script({Confirm});
  EXPECT_NO_THROW(form1.Menu.ChooseFolder->Click());
  EXPECT_EQ(form1.Settings.UserFolder, NewFolder);
  EXPECT_NO_THROW(form1.Menu.ChooseFolder->Click());
  EXPECT_NO_THROW(form1.Menu.UpdateMenu->Click());
  EXPECT_NO_THROW(form1.Menu.SelectFiles->Click());
  EXPECT_NO_THROW(form1.Menu.RemoveFolder->Click());
  EXPECT_EQ(form1.Settings.UserFolder, "");
  EXPECT_EQ(platform.dialogs.openings, 3);
  EXPECT_FALSE(form1.Build.Started());
}

// The user's road: a right click on the tray icon, "表示ファイル選択" chosen, and while the
// dialog is open a second right click on the icon. The command runs from the message loop after
// the notification has been handled, so the second click gets its menu.
TEST_F(MenuSettingsCommandsTest, TheTrayMenuStillOpensWhileADialogFromItIsOpen) {
  constexpr std::uint32_t RightButtonDown = 0x204;
  MainForm& form1 = Start();
  platform.menus.ThenChoose({text::MenuSettings, text::SelectFiles});
  bool selectEnabledInSecondMenu = true;
  platform.menus.ThenWhileOpen([&] { selectEnabledInSecondMenu = form1.Menu.SelectFiles->Enabled; });
  Script({[&](DisplaySettingsDialog& dialog) {
    platform.tray.SendTaskTray(1, RightButtonDown);
    dialog.ClickCancel();
  }});
  platform.tray.SendTaskTray(1, RightButtonDown);
  platform.app.RunQueue();
  EXPECT_EQ(platform.dialogs.openings, 1);
  ASSERT_EQ(platform.menus.popups.size(), 2u);
  EXPECT_EQ(platform.menus.popups[1].menu, &form1.Menu.Popup);
  EXPECT_FALSE(selectEnabledInSecondMenu) << "the dialog was open when the second menu showed";
}

}  // namespace
}  // namespace kanpyon
