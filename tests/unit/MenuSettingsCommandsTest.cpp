// The commands of the menu-settings sub-menu, driven through the main form with scripted
// dialogs and folder browsers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "app/MainForm.h"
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
    return std::any_of(form->PopList->begin(), form->PopList->end(),
                       [&](const TPopRec& entry) { return entry.Path == path; });
  }

  // Chooses the new folder in the browser, then cancels the dialog.
  void ChooseAndCancel(TForm1& form1) {
    platform.dialogs.folderAnswers.push_back(NewFolder);
    Script({[&](TForm2& dialog) {
      // The new folder stands while the dialog decides about it.
      EXPECT_EQ(form1.UserPath, NewFolder);
      dialog.ClickCancel();
    }});
    form1.PopFolderClick(*form1.PopFolder);
    EXPECT_EQ(platform.dialogs.openings, 1);
  }

  void Script(testing::TestDialogs::Script script) { platform.dialogs.scripts.push_back(std::move(script)); }

  testing::TestPlatform& platform = os;
};

void Confirm(TForm2& dialog) { dialog.ClickOK(); }
void Cancel(TForm2& dialog) { dialog.ClickCancel(); }

TEST_F(MenuSettingsCommandsTest, ChosenAndConfirmedFolderBecomesTheUserFolder) {
  TForm1& form1 = Start();
  ASSERT_TRUE(Listed("C:\\Old\\old.txt"));
  platform.dialogs.folderAnswers.push_back(NewFolder);
  Script({Confirm});
  form1.PopFolderClick(*form1.PopFolder);
  EXPECT_EQ(platform.dialogs.browserTitles, std::vector<std::string>{text::FolderBrowserTitle});
  EXPECT_EQ(platform.dialogs.openings, 1);
  EXPECT_EQ(form1.UserPath, NewFolder);
  EXPECT_TRUE(Listed("C:\\New\\new.txt"));
  EXPECT_FALSE(Listed("C:\\Old\\old.txt"));
}

TEST_F(MenuSettingsCommandsTest, ChosenButCancelledKeepsTheOldFolderAndRebuilds) {
  TForm1& form1 = Start();
  platform.files.AddFile("C:\\Old\\late.txt");
  ChooseAndCancel(form1);
  EXPECT_EQ(form1.UserPath, OldFolder);
  EXPECT_FALSE(Listed("C:\\New\\new.txt"));
  // Rebuilt: a file made after the last build shows.
  EXPECT_TRUE(Listed("C:\\Old\\late.txt"));
}

TEST_F(MenuSettingsCommandsTest, ChosenButCancelledWithoutAFolderKeepsNone) {
  platform.files.AddFile(support::IniFile, "");
  TForm1& form1 = Start();
  ChooseAndCancel(form1);
  EXPECT_EQ(form1.UserPath, "");
  EXPECT_FALSE(Listed("C:\\New\\new.txt"));
}

TEST_F(MenuSettingsCommandsTest, ACancelPutsTheKeptFolderBackWhateverTheDialogsLoopDid) {
  TForm1& form1 = Start();
  platform.dialogs.folderAnswers.push_back(NewFolder);
  Script({[&](TForm2& dialog) {
    // Commands run in the dialog's loop: the remove command clears the user folder meanwhile.
    form1.PopDelClick(*form1.PopDel);
    ASSERT_EQ(form1.UserPath, "");
    dialog.ClickCancel();
  }});
  form1.PopFolderClick(*form1.PopFolder);
  EXPECT_EQ(form1.UserPath, OldFolder);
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
    TForm1 form1(os);
    os.dialogs.folderAnswers.push_back(NewFolder);
    os.dialogs.scripts.push_back({[&](TForm2& dialog) {
      if (c.sessionEnd) {
        EXPECT_TRUE(os.app.QueryEndSession());
      } else {
        form1.PopCloseClick(*form1.PopClose);
        EXPECT_TRUE(os.app.quitRequested);
      }
      EXPECT_EQ(SavedUserFolder(os), c.inForce);
      // The choice still stands for the dialog itself.
      EXPECT_EQ(form1.UserPath, NewFolder);
      dialog.ClickOK();
    }});
    form1.PopFolderClick(*form1.PopFolder);
    // Confirmed afterwards, the new folder is the user folder and the next close writes it.
    EXPECT_EQ(form1.UserPath, NewFolder);
    EXPECT_TRUE(os.app.QueryEndSession());
    EXPECT_EQ(SavedUserFolder(os), NewFolder);
  }
}

TEST_F(MenuSettingsCommandsTest, InsideNestedChoicesACloseWritesTheFolderInForceBeforeTheFirst) {
  TForm1& form1 = Start();
  platform.files.AddFolder("C:\\Other");
  platform.dialogs.folderAnswers.push_back(NewFolder);
  platform.dialogs.folderAnswers.push_back("C:\\Other");
  Script({[&](TForm2&) {
            // A second choice from the tray menu while the first one's dialog is open.
            form1.PopFolderClick(*form1.PopFolder);
            EXPECT_EQ(form1.UserPath, "C:\\Other");
            // The inner one was confirmed, the outer one not yet: a close writes the old folder.
            EXPECT_TRUE(platform.app.QueryEndSession());
            EXPECT_EQ(SavedUserFolder(platform), OldFolder);
          },
          Cancel});
  Script({[&](TForm2& inner) {
    EXPECT_TRUE(platform.app.QueryEndSession());
    EXPECT_EQ(SavedUserFolder(platform), OldFolder);
    inner.ClickOK();
  }});
  form1.PopFolderClick(*form1.PopFolder);
  EXPECT_EQ(platform.dialogs.openings, 2);
  EXPECT_EQ(form1.UserPath, OldFolder);
  EXPECT_TRUE(platform.app.QueryEndSession());
  EXPECT_EQ(SavedUserFolder(platform), OldFolder);
}

TEST_F(MenuSettingsCommandsTest, ADialogThatCannotBeMadePutsTheKeptFolderBack) {
  TForm1& form1 = Start();
  platform.dialogs.folderAnswers.push_back(NewFolder);
  Script({[](TForm2&) { throw EOutOfResources("DialogBoxIndirectParamW"); }});
  EXPECT_THROW(form1.PopFolderClick(*form1.PopFolder), EOutOfResources);
  EXPECT_EQ(form1.UserPath, OldFolder);
  EXPECT_TRUE(form1.PopSel->Enabled);
  EXPECT_TRUE(platform.app.QueryEndSession());
  EXPECT_EQ(SavedUserFolder(platform), OldFolder);
}

TEST_F(MenuSettingsCommandsTest, CancelledBrowserChangesNothing) {
  TForm1& form1 = Start();
  platform.files.AddFile("C:\\Old\\late.txt");
  platform.dialogs.folderAnswers.push_back(std::nullopt);
  form1.PopFolderClick(*form1.PopFolder);
  EXPECT_EQ(platform.dialogs.browserTitles.size(), 1u);
  EXPECT_EQ(platform.dialogs.openings, 0);
  EXPECT_EQ(form1.UserPath, OldFolder);
  EXPECT_FALSE(Listed("C:\\Old\\late.txt"));
}

TEST_F(MenuSettingsCommandsTest, RemoveClearsTheUserFolderWithoutAQuestion) {
  TForm1& form1 = Start();
  form1.PopDelClick(*form1.PopDel);
  EXPECT_EQ(form1.UserPath, "");
  EXPECT_FALSE(Listed("C:\\Old\\old.txt"));
  EXPECT_EQ(platform.dialogs.openings, 0);
  EXPECT_TRUE(platform.dialogs.browserTitles.empty());
  // Again with no folder set: still a rebuild, still nothing at the top.
  form1.PopDelClick(*form1.PopDel);
  EXPECT_EQ(form1.UserPath, "");
  EXPECT_FALSE(Listed("C:\\Old\\old.txt"));
}

TEST_F(MenuSettingsCommandsTest, UpdateShowsFilesMadeAfterTheLastBuild) {
  TForm1& form1 = Start();
  platform.files.AddFile("C:\\Old\\late.txt");
  EXPECT_FALSE(Listed("C:\\Old\\late.txt"));
  form1.UpdatePopClick(*form1.UpdatePop);
  EXPECT_TRUE(Listed("C:\\Old\\late.txt"));
}

TEST_F(MenuSettingsCommandsTest, ConfirmedSettingsStoreAndRebuild) {
  platform.files.AddFile("C:\\Old\\tool.exe");
  TForm1& form1 = Start();
  ASSERT_TRUE(Listed("C:\\Old\\old.txt"));
  Script({[](TForm2& dialog) {
    dialog.ClickRadio(TDialogRadio::RdoSel);
    dialog.SetCell(3, "log");
    dialog.ClickOK();
  }});
  form1.PopSelClick(*form1.PopSel);
  EXPECT_FALSE(form1.SysDat.AllFiles);
  EXPECT_EQ(form1.SysDat.Kinds[1], "LOG");
  EXPECT_EQ(form1.SysDat.KindCount, 1);
  EXPECT_TRUE(Listed("C:\\Old\\tool.exe"));
  EXPECT_FALSE(Listed("C:\\Old\\old.txt"));
}

TEST_F(MenuSettingsCommandsTest, CancelledSettingsStoreNothingAndDoNotRebuild) {
  TForm1& form1 = Start();
  const TSysDat before = form1.SysDat;
  platform.files.AddFile("C:\\Old\\late.txt");
  Script({[](TForm2& dialog) {
    dialog.ClickRadio(TDialogRadio::RdoSel);
    dialog.SetCell(1, "doc");
    dialog.Close();
  }});
  EXPECT_FALSE(form1.RunSelectDialog());
  EXPECT_EQ(form1.SysDat, before);
  EXPECT_FALSE(Listed("C:\\Old\\late.txt"));
  EXPECT_TRUE(form1.PopSel->Enabled);
}

TEST_F(MenuSettingsCommandsTest, TheSettingsItemIsDisabledWhileTheDialogLives) {
  TForm1& form1 = Start();
  Script({[&](TForm2&) { EXPECT_FALSE(form1.PopSel->Enabled); }, Confirm});
  EXPECT_TRUE(form1.RunSelectDialog());
  EXPECT_TRUE(form1.PopSel->Enabled);
  // A script that leaves the dialog open fails the opening; the item comes back all the same.
  Script({[&](TForm2&) { EXPECT_FALSE(form1.PopSel->Enabled); }});
  EXPECT_THROW(form1.PopSelClick(*form1.PopSel), std::logic_error);
  EXPECT_TRUE(form1.PopSel->Enabled);
}

TEST_F(MenuSettingsCommandsTest, ASecondDialogOpensFromInsideTheFirst) {
  TForm1& form1 = Start();
  platform.dialogs.folderAnswers.push_back(NewFolder);
  Script({[&](TForm2& outer) {
            outer.ClickRadio(TDialogRadio::RdoSel);
            outer.SetCell(1, "outer");
            // The tray menu works while the dialog is open: the folder command runs in its loop.
            form1.PopFolderClick(*form1.PopFolder);
            EXPECT_FALSE(form1.PopSel->Enabled);
            EXPECT_EQ(form1.UserPath, NewFolder);
            EXPECT_TRUE(Listed("C:\\New\\new.txt"));
          },
          Cancel});
  Script({[&](TForm2& inner) {
    EXPECT_FALSE(form1.PopSel->Enabled);
    // The inner dialog reads the record, not the outer dialog's edits.
    EXPECT_TRUE(inner.RdoAll.Checked);
    EXPECT_EQ(inner.SelGrid.Cells[1], "");
    inner.ClickOK();
  }});
  form1.PopSelClick(*form1.PopSel);
  EXPECT_EQ(platform.dialogs.openings, 2);
  EXPECT_TRUE(form1.PopSel->Enabled);
  EXPECT_EQ(form1.UserPath, NewFolder);
  EXPECT_EQ(form1.SysDat.Kinds[1], "");
  EXPECT_TRUE(form1.SysDat.AllFiles);
}

TEST_F(MenuSettingsCommandsTest, CommandsDoNotFailAfterAnEarlyStart) {
  platform.app.desktopFolder = std::nullopt;
  TForm1& form1 = Start();
  ASSERT_EQ(form1.PopList, nullptr);
  platform.dialogs.folderAnswers.push_back(NewFolder);
  platform.dialogs.folderAnswers.push_back(NewFolder);
  Script({Confirm});
  Script({Cancel});
  Script({Confirm});
  EXPECT_NO_THROW(form1.PopFolderClick(*form1.PopFolder));
  EXPECT_EQ(form1.UserPath, NewFolder);
  EXPECT_NO_THROW(form1.PopFolderClick(*form1.PopFolder));
  EXPECT_NO_THROW(form1.UpdatePopClick(*form1.UpdatePop));
  EXPECT_NO_THROW(form1.PopSelClick(*form1.PopSel));
  EXPECT_NO_THROW(form1.PopDelClick(*form1.PopDel));
  EXPECT_EQ(form1.UserPath, "");
  EXPECT_EQ(platform.dialogs.openings, 3);
  EXPECT_EQ(form1.PopList, nullptr);
}

// The user's road: a right click on the tray icon, "表示ファイル選択" chosen, and while the
// dialog is open a second right click on the icon. The command runs from the message loop after
// the notification has been handled, so the second click gets its menu.
TEST_F(MenuSettingsCommandsTest, TheTrayMenuStillOpensWhileADialogFromItIsOpen) {
  constexpr std::uint32_t RightButtonDown = 0x204;
  TForm1& form1 = Start();
  platform.menus.ThenChoose({text::MenuSettings, text::SelectFiles});
  bool selectEnabledInSecondMenu = true;
  platform.menus.ThenWhileOpen([&] { selectEnabledInSecondMenu = form1.PopSel->Enabled; });
  Script({[&](TForm2& dialog) {
    platform.tray.SendTaskTray(1, RightButtonDown);
    dialog.ClickCancel();
  }});
  platform.tray.SendTaskTray(1, RightButtonDown);
  platform.app.RunQueue();
  EXPECT_EQ(platform.dialogs.openings, 1);
  ASSERT_EQ(platform.menus.popups.size(), 2u);
  EXPECT_EQ(platform.menus.popups[1].menu, &form1.PopupMenu1);
  EXPECT_FALSE(selectEnabledInSecondMenu) << "the dialog was open when the second menu showed";
}

}  // namespace
}  // namespace kanpyon
