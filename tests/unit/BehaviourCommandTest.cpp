// 「動作の設定」 through the main form, with a scripted dialog: what it shows, what OK puts in force
// at once, and what the close writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "app/StartWithWindows.h"
#include "platform/testing/TestPlatform.h"
#include "settings/BehaviourDialog.h"
#include "tests/support/StartedForm.h"
#include "ui/FillIn.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

namespace mod = platform::hotkey;
using platform::HotKey;

constexpr HotKey CtrlAltK{mod::Control | mod::Alt, 'K'};
constexpr HotKey CtrlAltJ{mod::Control | mod::Alt, 'J'};

class BehaviourCommandTest : public support::StartedFormTest {
 protected:
  BehaviourCommandTest() {
    os.files.AddFile("C:\\Work\\work.txt");
    os.files.AddFile(support::IniFile, "[System]\r\nPath=C:\\Work\r\nHotKey=Ctrl+Alt+K\r\n");
  }
  void Script(testing::TestDialogs::BehaviourScript script) { os.dialogs.behaviourScripts.push_back(std::move(script)); }
  std::string File() { return os.ReadWholeFile(support::IniFile).value_or(""); }
  bool RunValueSet() { return os.RunValue(RunValueName(os.ProgramPath())) == RunCommand(os.ProgramPath()); }
};

TEST_F(BehaviourCommandTest, TheDialogShowsTheSettingsInForceAndKeepsItsItemDisabledWhileOpen) {
  os.files.AddFile(os.ProgramPath());
  os.session->SetRunValue(RunValueName(os.ProgramPath()), RunCommand(os.ProgramPath()));
  Start();
  BehaviourValues shown;
  bool itemEnabled = true;
  Script({[&](BehaviourDialog& dialog) {
    shown = dialog.Values();
    itemEnabled = form->Menu.Behaviour->Enabled;
    dialog.ClickCancel();
  }});
  form->Menu.Behaviour->Click();
  EXPECT_EQ(shown, (BehaviourValues{{"Ctrl+Alt+K", "", true}, true}));
  EXPECT_FALSE(itemEnabled);
  EXPECT_TRUE(form->Menu.Behaviour->Enabled);
}

TEST_F(BehaviourCommandTest, OkPutsEverythingInForceAtOnceAndTheCloseWritesIt) {
  Start();
  ASSERT_EQ(os.app.hotKey, CtrlAltK);
  Script({[](BehaviourDialog& dialog) {
    dialog.EnterHotKey(BehaviourHotKey::Menu, CtrlAltJ);
    dialog.EnterHotKey(BehaviourHotKey::Search, {mod::Win, 'F'});
    dialog.SetCheck(BehaviourCheck::StartWithWindows, true);
    dialog.SetCheck(BehaviourCheck::WatchFolders, false);
    dialog.ClickOK();
  }});
  form->Menu.Behaviour->Click();
  // The new hotkey, without a restart: pressed, it opens the menu.
  EXPECT_EQ(os.app.hotKey, CtrlAltJ);
  os.menus.ThenChoose({"work.txt"});
  os.app.PressHotKey();
  os.app.RunQueue();
  EXPECT_EQ(os.shell.opened, std::vector<std::string>{"C:\\Work\\work.txt"});
  EXPECT_TRUE(RunValueSet());
  EXPECT_TRUE(os.watch.Watched().empty());
  EXPECT_TRUE(os.dialogs.errors.empty());
  os.CloseMainWindow();
  const std::string file = File();
  EXPECT_NE(file.find("HotKey=Ctrl+Alt+J\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("SearchHotKey=Win+F\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("Watch=0\r\n"), std::string::npos) << file;
}

TEST_F(BehaviourCommandTest, CancelChangesNothing) {
  Start();
  Script({[](BehaviourDialog& dialog) {
    dialog.ClearHotKey(BehaviourHotKey::Menu);
    dialog.SetCheck(BehaviourCheck::StartWithWindows, true);
    dialog.SetCheck(BehaviourCheck::WatchFolders, false);
    dialog.ClickCancel();
  }});
  const std::vector<std::string> watched = os.watch.Watched();
  form->Menu.Behaviour->Click();
  EXPECT_EQ(os.app.hotKey, CtrlAltK);
  EXPECT_FALSE(RunValueSet());
  EXPECT_EQ(os.watch.Watched(), watched);
  os.CloseMainWindow();
  EXPECT_EQ(File().find("Watch="), std::string::npos);
  EXPECT_NE(File().find("HotKey=Ctrl+Alt+K\r\n"), std::string::npos);
}

TEST_F(BehaviourCommandTest, TheProgramsOwnHotKeyIsFreeToKeepAndOneHeldElsewhereIsRefused) {
  os.app.takenHotKeys = {CtrlAltJ};
  Start();
  Script({[](BehaviourDialog& dialog) {
    dialog.ClearHotKey(BehaviourHotKey::Menu);
    dialog.EnterHotKey(BehaviourHotKey::Search, CtrlAltK);  // the menu's until OK
    dialog.EnterHotKey(BehaviourHotKey::Menu, CtrlAltJ);
    dialog.ClickOK();
  }});
  form->Menu.Behaviour->Click();
  EXPECT_EQ(os.dialogs.errors, std::vector<std::string>{FillIn(text::HotKeyTaken, "Ctrl+Alt+J")});
  EXPECT_EQ(form->Settings.Behaviour.searchHotKey, "Ctrl+Alt+K");
  EXPECT_EQ(form->Settings.Behaviour.menuHotKey, "");
  EXPECT_FALSE(os.app.hotKey.has_value());
}

TEST_F(BehaviourCommandTest, WatchingTurnedOnAgainWatchesTheTreesAndIsWrittenAsOne) {
  os.files.AddFile(support::IniFile, "[System]\r\nPath=C:\\Work\r\nWatch=0\r\n");
  Start();
  EXPECT_TRUE(os.watch.Watched().empty());
  Script({[](BehaviourDialog& dialog) {
    dialog.SetCheck(BehaviourCheck::WatchFolders, true);
    dialog.ClickOK();
  }});
  form->Menu.Behaviour->Click();
  const std::vector<std::string> watched = os.watch.Watched();
  EXPECT_NE(std::find(watched.begin(), watched.end(), "C:\\Work"), watched.end());
  os.CloseMainWindow();
  EXPECT_NE(File().find("Watch=1\r\n"), std::string::npos);
}

}  // namespace
}  // namespace kanpyon
