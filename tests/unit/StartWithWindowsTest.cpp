// The "Windows起動時に開始" tick: what it shows of the Run key, and what a click writes there.
#include "app/StartWithWindows.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/MainForm.h"
#include "platform/testing/TestPlatform.h"
#include "tests/support/ReportedExceptions.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

using testing::TestPlatform;

constexpr char Program[] = "C:\\Program Files\\Kanpyon\\Kanpyon.exe";
constexpr char Quoted[] = "\"C:\\Program Files\\Kanpyon\\Kanpyon.exe\"";

struct Started {
  Started() {
    p.files.AddFolder("C:\\Users\\guest\\Desktop");
    p.files.AddFolder("C:\\Users\\guest\\Favorites");
    p.files.AddFile(Program);
    p.files.SetShortName("C:\\Program Files", "PROGRA~1");
    support::ShowReportedExceptions(p);
    form = std::make_unique<MainForm>(p);
  }
  // The tick as the menu shows it when it opens from the tray.
  bool Ticked() {
    p.tray.SendTaskTray(1, 0x204);
    return form->Menu.StartWithWindows->Checked;
  }
  // The user chooses the item from the tray menu.
  void ClickTheTick() {
    p.menus.ThenChoose({text::MenuSettings, text::StartWithWindows});
    p.tray.SendTaskTray(1, 0x204);
    p.app.RunQueue();
  }
  TestPlatform p;
  std::unique_ptr<MainForm> form;
};

TEST(StartWithWindowsTest, TheValueIsNamedAfterTheProgramFileAndHoldsItsPathInQuotes) {
  EXPECT_EQ(RunValueName(Program), "Kanpyon");
  EXPECT_EQ(RunValueName("C:\\Tools\\launch.exe"), "launch");
  EXPECT_EQ(RunValueName("C:\\v1.2\\Kanpyon"), "Kanpyon");
  EXPECT_EQ(RunCommand(Program), Quoted);
}

TEST(StartWithWindowsTest, TheTickShowsWhetherTheValueStartsThisVeryProgramFile) {
  struct Case {
    const char* label;
    std::optional<std::string> value;
    bool ticked;
  };
  const Case cases[] = {
      {"no value", std::nullopt, false},
      {"this program, quoted", Quoted, true},
      {"this program, another case", "\"c:\\program files\\kanpyon\\KANPYON.EXE\"", true},
      {"this program, short names", "C:\\PROGRA~1\\Kanpyon\\Kanpyon.exe", true},
      {"this program with an argument", std::string(Quoted) + " /min", true},
      {"this program behind blanks", std::string("  ") + Quoted, true},
      {"a copy elsewhere", "\"C:\\Old\\Kanpyon.exe\"", false},
      {"another program", "\"C:\\Program Files\\Kanpyon\\Kanpyon.exe.bak\"", false},
      {"unquoted with a blank", "C:\\Program Files\\Kanpyon\\Kanpyon.exe", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Started s;
    if (c.value) s.p.session->SetRunValue("Kanpyon", *c.value);
    EXPECT_EQ(s.Ticked(), c.ticked);
  }
}

TEST(StartWithWindowsTest, TheTickFollowsTheKeyAtEachOpening) {
  Started s;
  EXPECT_FALSE(s.Ticked());
  s.p.session->SetRunValue("KANPYON", Quoted);
  EXPECT_TRUE(s.Ticked());
  s.p.session->DeleteRunValue("Kanpyon");
  EXPECT_FALSE(s.Ticked());
}

TEST(StartWithWindowsTest, ATickWritesTheValueAndAnUntickDeletesIt) {
  Started s;
  s.ClickTheTick();
  EXPECT_EQ(s.p.session->RunValue("Kanpyon"), std::optional<std::string>(Quoted));
  EXPECT_TRUE(s.form->Menu.StartWithWindows->Checked);
  s.ClickTheTick();
  EXPECT_EQ(s.p.session->RunValue("Kanpyon"), std::nullopt);
  EXPECT_FALSE(s.form->Menu.StartWithWindows->Checked);
  EXPECT_TRUE(s.p.app.errorBoxes.empty());
}

TEST(StartWithWindowsTest, ATickRepairsAValueThatNamesAMovedCopy) {
  Started s;
  s.p.session->SetRunValue("Kanpyon", "\"C:\\Old\\Kanpyon.exe\"");
  s.ClickTheTick();
  EXPECT_EQ(s.p.session->RunValue("Kanpyon"), std::optional<std::string>(Quoted));
  EXPECT_TRUE(s.Ticked());
}

TEST(StartWithWindowsTest, ARenamedCopyUsesItsOwnName) {
  TestPlatform p;
  p.app.programPath = "C:\\Tools\\launch.exe";
  p.files.AddFile(p.app.programPath);
  MainForm form(p);
  p.menus.ThenChoose({text::MenuSettings, text::StartWithWindows});
  p.tray.SendTaskTray(1, 0x204);
  p.app.RunQueue();
  EXPECT_EQ(p.session->runValues.size(), 1u);
  EXPECT_EQ(p.session->RunValue("launch"), std::optional<std::string>("\"C:\\Tools\\launch.exe\""));
}

TEST(StartWithWindowsTest, ARefusedKeyIsSaidAndTheTickStaysAsTheKeyIs) {
  Started s;
  s.p.session->runKeyRefuses = true;
  s.ClickTheTick();
  const std::string message =
      std::string("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run ") +
      "\x82\xC9\x8F\x91\x82\xAB\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1";
  EXPECT_EQ(s.p.app.errorBoxes, std::vector<std::string>{message});
  EXPECT_FALSE(s.form->Menu.StartWithWindows->Checked);
  EXPECT_TRUE(s.p.session->runValues.empty());
}

TEST(StartWithWindowsTest, NothingIsWrittenToTheKeyUnlessTheUserTicks) {
  Started s;
  EXPECT_FALSE(s.Ticked());
  s.p.menus.ThenChoose({text::Exit});
  s.p.tray.SendTaskTray(1, 0x204);
  s.p.app.RunQueue();
  EXPECT_TRUE(s.p.session->runValues.empty());
}

}  // namespace
}  // namespace kanpyon
