// A tray that is not there yet: Windows may start the program at log-on before the notification
// area exists. The program runs on without a box, adds its icon when the shell says its area is
// there ("TaskbarCreated") or when a retry gets through, and shows the refusal and ends only when
// a minute of retries has not brought the icon in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TrayWait.h"
#include "app/MainForm.h"
#include "platform/testing/TestPlatform.h"
#include "tests/support/ReportedExceptions.h"
#include "tests/support/StartedForm.h"
#include "tray/TaskTray.h"
#include "ui/Errors.h"
#include "ui/FillIn.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

using platform::NotifyOperation;
using testing::TestPlatform;

using support::IniFile;

struct LateTray : support::StartedFormTest {
  LateTray() {
    p.files.AddFile("C:\\Users\\guest\\Desktop\\memo.txt");
    p.tray.refuseAdd = true;
    support::ShowReportedExceptions(p);
  }

  int Adds() const {
    int adds = 0;
    for (const auto& call : p.tray.calls) adds += call.operation == NotifyOperation::Add;
    return adds;
  }

  TestPlatform& p = os;
};

TEST_F(LateTray, ARefusedIconAtStartLeavesTheProgramRunningWithoutABox) {
  MainForm& form = Start();
  EXPECT_TRUE(p.app.errorBoxes.empty());
  EXPECT_TRUE(form.Tray.Component().Registered());
  EXPECT_FALSE(form.Tray.Component().InTray());
  // Start-up went on to its end: the menu is built and waits for the icon.
  ASSERT_TRUE(form.Build.Started());
  EXPECT_NE(form.Menu.Count->Caption, text::CountInitial);
  EXPECT_FALSE(p.app.timers.empty());
}

TEST_F(LateTray, AWaitWhoseSecondTimerIsRefusedLeavesNoTimerRunning) {
  MainForm& form = Start();
  p.app.timerLimit = p.app.timers.size() + 1;
  try {
    TrayWait wait(p, form.Tray.Component(), nullptr);
    ADD_FAILURE() << "the refused timer was not said";
  } catch (const EOutOfResources& refused) {
    // The program's own words, and the refused call for a report of the fault.
    EXPECT_EQ(std::string(refused.what()), FillIn(text::OutOfSystemResources, "SetTimer"));
  }
  p.app.timerLimit = SIZE_MAX;
  EXPECT_EQ(p.app.timers.size(), 2u);  // the form's own wait only
}

TEST_F(LateTray, TheIconComesWhenTheShellSaysItsAreaIsThere) {
  MainForm& form = Start();
  p.app.AdvanceTime(3000);
  EXPECT_EQ(Adds(), 2) << "at the start and a retry after two seconds";
  p.tray.refuseAdd = false;
  p.tray.RecreateTaskbar();
  ASSERT_NE(p.tray.Shown(1), nullptr);
  EXPECT_TRUE(form.Tray.Component().InTray());
  // Once in, nothing tries any more.
  const std::size_t calls = p.tray.calls.size();
  p.app.AdvanceTime(120000);
  EXPECT_EQ(p.tray.calls.size(), calls);
  EXPECT_TRUE(p.app.timers.empty());
  EXPECT_TRUE(p.app.errorBoxes.empty());
  // The icon works as ever: a right click opens the menu.
  p.tray.SendTaskTray(1, 0x204);
  ASSERT_EQ(p.menus.popups.size(), 1u);
  EXPECT_EQ(p.menus.popups[0].menu, &form.Menu.Popup);
}

TEST_F(LateTray, WithoutAWordFromTheShellTheNextRetryAddsTheIcon) {
  struct Case {
    std::uint64_t trayAt;
    std::uint64_t iconAt;
  };
  for (const Case c : {Case{1, 2000}, Case{9000, 10000}, Case{58001, 60000}}) {
    SCOPED_TRACE(c.trayAt);
    TestPlatform os;
    os.tray.refuseAdd = true;
    MainForm form(os);
    os.app.AdvanceTime(c.trayAt);
    os.tray.refuseAdd = false;
    os.app.AdvanceTime(c.iconAt - c.trayAt - 1);
    EXPECT_FALSE(form.Tray.Component().InTray());
    os.app.AdvanceTime(1);
    EXPECT_TRUE(form.Tray.Component().InTray());
    ASSERT_EQ(os.tray.shown.size(), 1u);
    EXPECT_STREQ(os.tray.shown[0].szTip, "Kanpyon");
    EXPECT_TRUE(os.app.timers.empty());
    EXPECT_TRUE(os.app.errorBoxes.empty());
  }
}

TEST_F(LateTray, AShellThatTookTheIconButAnsweredTooLateIsFoundWithAModify) {
  p.tray.refuseAdd = false;
  p.tray.answerAddLate = true;
  MainForm& form = Start();
  ASSERT_EQ(p.tray.shown.size(), 1u);
  EXPECT_FALSE(form.Tray.Component().InTray());
  p.app.AdvanceTime(2000);
  EXPECT_TRUE(form.Tray.Component().InTray());
  EXPECT_EQ(p.tray.calls.back().operation, NotifyOperation::Modify);
  EXPECT_EQ(p.tray.shown.size(), 1u);
  EXPECT_TRUE(p.app.timers.empty());
  EXPECT_TRUE(p.app.errorBoxes.empty());
}

TEST_F(LateTray, ATaskbarCreatedWhileTheShellStillRefusesShowsNoBox) {
  MainForm& form = Start();
  p.tray.RecreateTaskbar();
  EXPECT_TRUE(p.app.errorBoxes.empty());
  EXPECT_FALSE(form.Tray.Component().InTray());
  EXPECT_FALSE(p.app.timers.empty()) << "the retries go on";
}

TEST_F(LateTray, WhenAMinuteOfRetriesBringsNoIconTheRefusalIsShownAndTheProgramEnds) {
  EXPECT_EQ(RunProgram(p), 1);
  EXPECT_EQ(p.app.errorBoxes, std::vector<std::string>{text::CannotRegister});
  EXPECT_EQ(p.app.now, 60000u);
  // At the start, then every two seconds up to the minute.
  EXPECT_EQ(Adds(), 31);
  // Nothing the user could have changed is written: a folder on a drive not yet there at log-on
  // would be dropped.
  EXPECT_TRUE(p.files.replaceAttempts.empty());
  EXPECT_EQ(p.app.mainWindow, nullptr);
  EXPECT_EQ(p.tray.LiveProgramIcons(), 0);
  EXPECT_TRUE(p.app.timers.empty());
}

TEST_F(LateTray, AnIconThatComesEndsTheWaitAndTheProgramRunsUntilItIsClosed) {
  p.StartTimer(30000, [this] {
    p.tray.refuseAdd = false;
    p.tray.RecreateTaskbar();
  });
  p.StartTimer(90000, [this] { p.CloseMainWindow(); });
  EXPECT_EQ(RunProgram(p), 0);
  EXPECT_TRUE(p.app.errorBoxes.empty());
  EXPECT_EQ(p.app.now, 90000u);
  EXPECT_EQ(p.files.replaced, std::vector<std::string>{IniFile});
  // The icon left the tray with the program.
  EXPECT_TRUE(p.tray.shown.empty());
  EXPECT_EQ(p.tray.calls.back().operation, NotifyOperation::Delete);
}

TEST_F(LateTray, AClosedWhileWaitingEndsAsAnyClose) {
  p.StartTimer(10000, [this] { p.CloseMainWindow(); });
  EXPECT_EQ(RunProgram(p), 0);
  EXPECT_EQ(p.app.now, 10000u);
  EXPECT_TRUE(p.app.errorBoxes.empty());
  EXPECT_EQ(p.files.replaced, std::vector<std::string>{IniFile});
}

}  // namespace
}  // namespace kanpyon
