#include "app/MainForm.h"

#include <gtest/gtest.h>

#include "platform/testing/TestArt.h"
#include "platform/testing/TestPlatform.h"
#include "settings/KeptSettings.h"
#include "settings/DisplaySettingsDialog.h"
#include "tests/support/ReportedExceptions.h"
#include "tests/support/StartedForm.h"
#include "tray/TaskTray.h"
#include "ui/Errors.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

using testing::TestPlatform;

using support::Furnish;
using support::IniFile;

std::string WriteErrorFor(const std::string& path) {
  std::string message = text::WriteError;
  message.replace(message.find("%s"), 2, path);
  return message;
}

TEST(Form1Test, StartUpWorksOutTheFoldersAndTheSettingsFile) {
  TestPlatform p;
  Furnish(p);
  p.files.SetShortName("C:\\Users", "USERS~1");
  p.app.desktopFolder = "C:\\USERS~1\\guest\\Desktop";
  p.files.AddFolder("C:\\Tools");
  p.files.AddFile(IniFile, "[System]\r\nPath=C:\\Tools\r\n[SelFile]\r\nDiskFile=1\r\nKind03=txt\r\n");
  TForm1 form(p);
  ASSERT_NE(p.app.mainWindow, nullptr);
  EXPECT_EQ(form.DesktopPath, "C:\\Users\\guest\\Desktop\\");
  EXPECT_EQ(form.FavoritesPath, "C:\\Users\\guest\\Favorites\\");
  EXPECT_EQ(form.IniPath, IniFile);
  EXPECT_EQ(form.UserPath, "C:\\Tools");
  EXPECT_TRUE(form.SysDat.DiskFile);
  EXPECT_TRUE(form.SysDat.AllFiles);
  EXPECT_EQ(form.SysDat.Kinds[1], "txt");
  EXPECT_EQ(form.SysDat.KindCount, 1);
  ASSERT_NE(form.PopList, nullptr);
  ASSERT_NE(form.KindList, nullptr);
  // The first build has run: the Desktop section follows the settings.
  EXPECT_TRUE(form.PopDisk->Visible);
  EXPECT_NE(form.PopCnt->Caption, text::CountInitial);
}

// With OneDrive's known-folder move the desktop lives under the OneDrive folder while Favorites
// stays in the profile: the shell names each, and only where it names no Favorites folder is
// one guessed beside the desktop.
TEST(Form1Test, TheFavoritesFolderIsTheOneTheShellNames) {
  struct Case {
    const char* name;
    std::optional<std::string> shellFavorites;
    std::string favorites;
  };
  const Case cases[] = {
      {"the shell names it", "C:\\USERS~1\\guest\\Favorites", "C:\\Users\\guest\\Favorites\\"},
      {"the shell names none", std::nullopt, "C:\\Users\\guest\\OneDrive\\Favorites\\"},
      {"the shell names an empty path", "", "C:\\Users\\guest\\OneDrive\\Favorites\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestPlatform p;
    Furnish(p);
    p.files.AddFile("C:\\Users\\guest\\Favorites\\Home.url");
    p.files.AddFolder("C:\\Users\\guest\\OneDrive\\Desktop");
    p.files.SetShortName("C:\\Users", "USERS~1");
    p.app.desktopFolder = "C:\\Users\\guest\\OneDrive\\Desktop";
    p.app.favoritesFolder = c.shellFavorites;
    p.files.AddFile(IniFile, "[SelFile]\r\nWebFile=1\r\n");
    TForm1 form(p);
    EXPECT_EQ(form.DesktopPath, "C:\\Users\\guest\\OneDrive\\Desktop\\");
    EXPECT_EQ(form.FavoritesPath, c.favorites);
    EXPECT_EQ(form.PopWeb->Count(), c.shellFavorites.value_or("").empty() ? 0 : 1);
  }
}

TEST(Form1Test, SettingsFileNameKeepsEveryDotButTheLast) {
  TestPlatform p;
  Furnish(p);
  p.app.programPath = "C:\\My.Apps\\kan.py.on.v1.exe";
  TForm1 form(p);
  EXPECT_EQ(form.IniPath, "C:\\My.Apps\\kan.py.on.v1.INI");
}

TEST(Form1Test, ADesktopPathWithoutAUsableBackslashEndsStartUpEarly) {
  struct Case {
    std::optional<std::string> shell;
    std::string favorites;
  };
  const Case cases[] = {
      {std::nullopt, ""},
      {"", ""},
      {"Desktop", "Desktop"},
      {"\\Desktop", "\\Desktop"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shell.value_or("(shell fails)"));
    TestPlatform p;
    Furnish(p);
    p.files.AddFile(IniFile, "[SelFile]\r\nAllFiles=1\r\nWebFile=1\r\n");
    p.app.desktopFolder = c.shell;
    support::ShowReportedExceptions(p);
    TForm1 form(p);
    EXPECT_EQ(form.FavoritesPath, c.favorites);
    EXPECT_EQ(form.DesktopPath, "");
    EXPECT_EQ(form.IniPath, "");
    EXPECT_EQ(form.SysDat, TSysDat{});
    EXPECT_EQ(form.PopList, nullptr);
    EXPECT_EQ(form.KindList, nullptr);
    EXPECT_EQ(form.PopCnt->Caption, text::CountInitial);

    // The commands that rebuild and the close still work, and nothing is written.
    form.UpdatePop->Click();
    form.PopDel->Click();
    form.PopIMG->Click();
    form.PopEXEC->Click();
    EXPECT_TRUE(form.PopEXEC->Checked);
    form.PopClose->Click();
    EXPECT_TRUE(p.app.quitRequested);
    EXPECT_TRUE(p.app.errorBoxes.empty());
    EXPECT_TRUE(p.files.replaceAttempts.empty());
  }
}

TEST(Form1Test, AUserFolderThatIsGoneIsDroppedAndSavedEmpty) {
  TestPlatform p;
  Furnish(p);
  p.files.AddFile(IniFile, "[System]\r\nPath=C:\\Gone\r\n");
  TForm1 form(p);
  EXPECT_EQ(form.UserPath, "");
  form.PopClose->Click();
  EXPECT_TRUE(p.app.quitRequested);
  const std::string saved = p.files.Contents(IniFile);
  EXPECT_TRUE(saved.starts_with("[System]\r\nPath=\r\n[SelFile]\r\n")) << saved;
}

TEST(Form1Test, FixedMenuHasItsStoredItemsBeforeTheFirstBuild) {
  TestPlatform p;
  p.app.desktopFolder.reset();  // no build: the stored values stay
  TForm1 form(p);
  struct Item {
    TMenuItem* item;
    const char* name;
    const char* caption;
    int tag;
    int image;
    bool visible;
    bool manual;
  };
  const Item top[] = {
      {form.PopUserBer, "PopUserBer", "-", -1, -1, true, false},
      {form.PopWeb, "PopWeb", text::Favorites, -1, 5, true, false},
      {form.PopWebBar, "PopWebBar", "-", -1, -1, true, false},
      {form.PopDisk, "PopDisk", text::Desktop, -1, 6, false, false},
      {form.PopDiskBar, "PopDiskBar", "-", -1, -1, false, false},
      {form.PopMenu, "PopMenu", text::MenuSettings, -1, 8, true, false},
      {form.PopComm, "PopComm", text::Functions, -1, 9, true, false},
      {form.N2, "N2", text::Information, -1, 1, true, true},
      {form.PopBar1, "PopBar1", "-", -1, -1, true, false},
      {form.PopClose, "PopClose", "Kanpyon\x8FI\x97\xB9", -1, 0, true, true},
  };
  const Item menu[] = {
      {form.PopSel, "PopSel", text::SelectFiles, -1, 3, true, false},
      {form.UpdatePop, "UpdatePop", text::UpdateMenu, -1, 2, true, false},
      {form.PopSelBar, "PopSelBar", "-", -1, -1, true, false},
      {form.PopFolder, "PopFolder", text::ChooseFolder, -1, 4, true, false},
      {form.PopDel, "PopDel", text::RemoveFolder, -1, 7, true, false},
      {form.PopStartupBar, "PopStartupBar", "-", -1, -1, true, false},
      {form.PopStartup, "PopStartup", text::StartWithWindows, -1, -1, true, false},
  };
  const Item comm[] = {
      {form.PopEXEC, "PopEXEC", text::OpenMode, -1, -1, true, false},
      {form.PopIMG, "PopIMG", text::IconMode, -1, -1, true, false},
      {form.PopIcons, "PopIcons", text::IconSheet, -1, 10, true, false},
  };
  const Item info[] = {
      {form.PopVer, "PopVer", "Ver    : 1.14d", -1, 1, true, true},
      {form.PopName, "PopName", "Name : Kesoru", -1, 1, true, true},
      {form.PopDate, "PopDate", "Date  : 99/12/09", -1, 1, true, true},
      {form.PopCnt, "PopCnt", "\x8C\x8F\x90\x94  :", 0, 1, true, false},
  };
  const auto check = [&form](const TMenuItem& parent, const auto& items) {
    ASSERT_EQ(parent.Count(), static_cast<int>(std::size(items)));
    for (std::size_t i = 0; i < std::size(items); ++i) {
      const Item& want = items[i];
      SCOPED_TRACE(want.name);
      ASSERT_NE(want.item, nullptr);
      EXPECT_EQ(&parent.Items(static_cast<int>(i)), want.item);
      EXPECT_EQ(want.item->Name, want.name);
      EXPECT_EQ(want.item->Caption, want.caption);
      EXPECT_EQ(want.item->Tag, want.tag);
      EXPECT_EQ(want.item->ImageIndex, want.image);
      EXPECT_EQ(want.item->Visible, want.visible);
      EXPECT_TRUE(want.item->Enabled);
      // Only the open-mode item starts checked.
      EXPECT_EQ(want.item->Checked, want.item == form.PopEXEC);
      const auto flag = want.manual ? TMenuAutoFlag::maManual : TMenuAutoFlag::maParent;
      EXPECT_EQ(want.item->AutoHotkeys, flag);
      EXPECT_EQ(want.item->AutoLineReduction, flag);
    }
  };
  check(form.PopupMenu1.Items(), top);
  check(*form.PopMenu, menu);
  check(*form.PopComm, comm);
  check(*form.N2, info);
  EXPECT_EQ(form.PopWeb->Count(), 0);
  EXPECT_EQ(form.PopDisk->Count(), 0);
  EXPECT_TRUE(form.PopEXEC->Checked);
  EXPECT_FALSE(form.PopIMG->Checked);
  EXPECT_EQ(form.PopupMenu1.Images, &form.ImageList1);
  EXPECT_EQ(form.PopupMenu1.AutoHotkeys, TMenuAutoFlag::maManual);
  EXPECT_EQ(form.PopupMenu1.AutoLineReduction, TMenuAutoFlag::maAutomatic);
  EXPECT_FALSE(form.N2->ReducesLines());
  EXPECT_TRUE(form.PopMenu->ReducesLines());

  // Handlers on the commands; the sub-menu owners and the information items have none.
  for (TMenuItem* item : {form.PopSel, form.UpdatePop, form.PopFolder, form.PopDel, form.PopEXEC, form.PopIMG,
                          form.PopIcons, form.PopClose}) {
    EXPECT_TRUE(static_cast<bool>(item->OnClick)) << item->Name;
  }
  for (TMenuItem* item : {form.PopWeb, form.PopDisk, form.PopMenu, form.PopComm, form.N2, form.PopVer, form.PopName,
                          form.PopDate, form.PopCnt}) {
    EXPECT_FALSE(static_cast<bool>(item->OnClick)) << item->Name;
  }
  form.PopIMG->Click();
  EXPECT_TRUE(form.PopIMG->Checked);
  EXPECT_FALSE(form.PopEXEC->Checked);
}

TEST(Form1Test, EachCommandItemRunsItsOwnHandler) {
  // What one click leaves behind; each handler leaves a trace of its own.
  struct Trace {
    int dialogs;
    int browsers;
    bool rebuilt;
    bool userFolderGone;
    bool iconMode;
    int clipboardWrites;
    bool closed;
    bool operator==(const Trace&) const = default;
  };
  struct Case {
    const char* name;
    TMenuItem* TForm1::*item;
    bool startInIconMode;
    Trace expected;
  };
  const Case cases[] = {
      {"PopSel", &TForm1::PopSel, false, {1, 0, false, false, false, 0, false}},
      {"UpdatePop", &TForm1::UpdatePop, false, {0, 0, true, false, false, 0, false}},
      {"PopFolder", &TForm1::PopFolder, false, {0, 1, false, false, false, 0, false}},
      {"PopDel", &TForm1::PopDel, false, {0, 0, true, true, false, 0, false}},
      {"PopEXEC", &TForm1::PopEXEC, true, {0, 0, false, false, false, 0, false}},
      {"PopIMG", &TForm1::PopIMG, false, {0, 0, false, false, true, 0, false}},
      {"PopIcons", &TForm1::PopIcons, false, {0, 0, false, false, false, 1, false}},
      {"PopClose", &TForm1::PopClose, false, {0, 0, false, false, false, 0, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestPlatform p;
    Furnish(p);
    p.files.AddFile("C:\\Tools\\app.exe");
    p.files.AddFile(IniFile, "[System]\r\nPath=C:\\Tools\r\n");
    // The dialog and the browser are cancelled.
    p.dialogs.scripts.push_back({[](TForm2& dialog) { dialog.ClickCancel(); }});
    p.dialogs.folderAnswers.push_back(std::nullopt);
    TForm1 form(p);
    if (c.startInIconMode) form.PopIMGClick(*form.PopIMG);
    // Only a rebuild shows this file.
    p.files.AddFile("C:\\Users\\guest\\Favorites\\late.url");
    ASSERT_EQ(form.PopWeb->Count(), 0);

    (form.*c.item)->Click();
    const Trace trace{p.dialogs.openings,
                      static_cast<int>(p.dialogs.browserTitles.size()),
                      form.PopWeb->Count() == 1,
                      form.UserPath.empty(),
                      form.PopIMG->Checked,
                      p.shell.clipboardWrites,
                      p.app.quitRequested};
    EXPECT_EQ(trace, c.expected);
  }
}

TEST(Form1Test, ImageListHoldsTheTwelveBaseImagesDrawnForTheSmallIconSize) {
  // The list grows with the system's small icons (18 beside 16); the images are the art drawn
  // for the largest size that fits, centred.
  struct Case {
    int smallIconSize;
    int listSize;
    int artSize;
  };
  const Case cases[] = {{16, 18, 18}, {20, 22, 18}, {24, 27, 27}, {28, 31, 27}, {32, 36, 36}, {40, 45, 36}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.smallIconSize);
    TestPlatform p;
    p.app.desktopFolder.reset();
    p.app.smallIconSize = c.smallIconSize;
    TForm1 form(p);
    const Pixels strip = p.BaseImageStrip(c.artSize);
    ASSERT_FALSE(strip.Empty());
    ASSERT_EQ(form.ImageList1.Width(), c.listSize);
    ASSERT_EQ(form.ImageList1.Height(), c.listSize);
    ASSERT_EQ(form.ImageList1.Count(), 12);
    const int margin = (c.listSize - c.artSize) / 2;
    for (int index = 0; index < 12; ++index) {
      SCOPED_TRACE(index);
      Pixels expected(c.listSize, c.listSize, 0);
      for (int y = 0; y < c.artSize; ++y) {
        for (int x = 0; x < c.artSize; ++x) {
          expected.At(margin + x, margin + y) = strip.At((index % 4) * c.artSize + x, (index / 4) * c.artSize + y);
        }
      }
      EXPECT_EQ(form.ImageList1.Image(index), expected);
    }
  }
}

TEST(Form1Test, TheTrayIconIsDrawnAtTheSmallIconSize) {
  for (int size : {16, 20, 24, 32, 48}) {
    SCOPED_TRACE(size);
    TestPlatform p;
    p.app.desktopFolder.reset();
    p.app.smallIconSize = size;
    TForm1 form(p);
    EXPECT_EQ(p.tray.programIconSizes, std::vector<int>{size});
    EXPECT_EQ(form.TaskTray1->Icon().Width(), size);
    ASSERT_NE(form.TaskTray1->Icon().Handle(), nullptr);
    EXPECT_EQ(form.TaskTray1->Icon().Handle()->Render(), art::ProgramIcon(size));
  }
}

TEST(Form1Test, TrayIconIsAddedWhileLoadingWithItsStoredPropertiesAndLeavesLast) {
  TestPlatform p;
  Furnish(p);
  // The icon goes to the notification area at the small-icon size, whatever size the system
  // gives its large icons.
  p.app.largeIconSize = 48;
  {
    TForm1 form(p);
    ASSERT_NE(form.TaskTray1, nullptr);
    EXPECT_EQ(form.TaskTray1->PopupMenuR(), &form.PopupMenu1);
    EXPECT_EQ(form.TaskTray1->PopupMenuL(), nullptr);
    EXPECT_EQ(form.TaskTray1->TipString(), "Kanpyon");
    EXPECT_EQ(form.TaskTray1->IconID(), 1);
    EXPECT_TRUE(form.TaskTray1->Registered());
    EXPECT_EQ(form.TaskTray1->Icon().Width(), 16);
    const auto* shown = p.tray.Shown(1);
    ASSERT_NE(shown, nullptr);
    EXPECT_STREQ(shown->szTip, "Kanpyon");
    ASSERT_GE(p.tray.calls.size(), 2u);
    EXPECT_EQ(p.tray.calls[0].operation, platform::NotifyOperation::Add);
    EXPECT_EQ(p.tray.calls[1].operation, platform::NotifyOperation::Modify);
  }
  EXPECT_EQ(p.tray.Shown(1), nullptr);
  EXPECT_EQ(p.tray.calls.back().operation, platform::NotifyOperation::Delete);
  EXPECT_EQ(p.tray.LiveProgramIcons(), 0);
}

TEST(Form1Test, CloseQueryWritesTheSettingsOrRefusesWithTheWriteError) {
  TestPlatform p;
  Furnish(p);
  p.files.AddFile(IniFile, "[SelFile]\r\nAllFiles=0\r\n");
  support::ShowReportedExceptions(p);
  TForm1 form(p);
  p.files.SetReadOnly(IniFile);
  const std::string before = p.files.Contents(IniFile);

  form.PopClose->Click();
  form.PopClose->Click();
  EXPECT_FALSE(p.app.quitRequested);
  EXPECT_EQ(p.app.errorBoxes, std::vector<std::string>(2, WriteErrorFor(IniFile)));
  // A session end is refused without a box, which nobody would see behind the shutdown screen;
  // the error shows once the session goes on.
  EXPECT_FALSE(p.app.QueryEndSession());
  EXPECT_EQ(p.app.errorBoxes.size(), 2u);
  p.app.EndSession(false);
  p.app.RunQueue();
  EXPECT_EQ(p.app.errorBoxes, std::vector<std::string>(3, WriteErrorFor(IniFile)));
  EXPECT_FALSE(p.app.quitRequested);
  // A refused session that ends all the same shows nothing: the program is about to end.
  EXPECT_FALSE(p.app.QueryEndSession());
  p.app.EndSession(true);
  p.app.RunQueue();
  EXPECT_EQ(p.app.errorBoxes.size(), 3u);
  p.app.quitRequested = false;
  EXPECT_EQ(p.files.Contents(IniFile), before);

  // Each refused session end kept what it could not write in a copy of its own (see
  // SessionEndKeptTest); the one that can write writes the settings file and drops the copy.
  const std::string kept = *settings::KeptCopyPath(p, IniFile);
  EXPECT_EQ(p.files.replaced, std::vector<std::string>(2, kept));
  p.files.SetReadOnly(IniFile, false);
  EXPECT_TRUE(p.app.QueryEndSession());
  EXPECT_EQ(p.files.replaced, (std::vector<std::string>{kept, kept, IniFile}));
  EXPECT_FALSE(p.files.Exists(kept));
  form.PopClose->Click();
  EXPECT_TRUE(p.app.quitRequested);
  EXPECT_EQ(p.app.errorBoxes.size(), 3u);
  const std::string saved = p.files.Contents(IniFile);
  EXPECT_NE(saved.find("AllFiles=0\r\n"), std::string::npos);
  EXPECT_NE(saved.find("Kind20=\r\n"), std::string::npos);
}

TEST(Form1Test, CloseQueryInAReadOnlyFolderRefusesAndKeepsTheOldFile) {
  TestPlatform p;
  Furnish(p);
  p.files.AddFile(IniFile, "[System]\r\nPath=\r\n");
  p.files.SetReadOnly("C:\\Program Files\\Kanpyon");
  support::ShowReportedExceptions(p);
  TForm1 form(p);
  form.SysDat.DiskFile = true;
  form.PopClose->Click();
  EXPECT_FALSE(p.app.quitRequested);
  EXPECT_EQ(p.app.errorBoxes, std::vector<std::string>{WriteErrorFor(IniFile)});
  EXPECT_EQ(p.files.Contents(IniFile), "[System]\r\nPath=\r\n");
  EXPECT_EQ(p.files.Names("C:\\Program Files\\Kanpyon"), std::vector<std::string>{"Kanpyon.INI"});
}

TEST(Form1Test, CloseQueryInAFolderThatRefusesNewFilesRewritesTheFileAndCloses) {
  TestPlatform p;
  Furnish(p);
  p.files.AddFile(IniFile, "[System]\r\nPath=\r\n");
  p.files.SetRefusesNewFiles("C:\\Program Files\\Kanpyon");
  support::ShowReportedExceptions(p);
  TForm1 form(p);
  form.SysDat.DiskFile = true;
  EXPECT_TRUE(p.app.QueryEndSession());
  form.PopClose->Click();
  EXPECT_TRUE(p.app.quitRequested);
  EXPECT_TRUE(p.app.errorBoxes.empty());
  EXPECT_EQ(p.files.rewrittenInPlace, std::vector<std::string>(2, IniFile));
  EXPECT_NE(p.files.Contents(IniFile).find("DiskFile=1\r\n"), std::string::npos);
  EXPECT_EQ(p.files.Names("C:\\Program Files\\Kanpyon"), std::vector<std::string>{"Kanpyon.INI"});
}

TEST(Form1Test, CloseQueryWhereTheFolderRefusesNewFilesAndTheFileRefusesWritesShowsTheError) {
  TestPlatform p;
  Furnish(p);
  p.files.AddFile(IniFile, "[System]\r\nPath=\r\n");
  p.files.SetRefusesNewFiles("C:\\Program Files\\Kanpyon");
  p.files.FailWritesTo(IniFile);
  support::ShowReportedExceptions(p);
  TForm1 form(p);
  form.PopClose->Click();
  EXPECT_FALSE(p.app.quitRequested);
  EXPECT_EQ(p.app.errorBoxes, std::vector<std::string>{WriteErrorFor(IniFile)});
  EXPECT_EQ(p.files.Contents(IniFile), "[System]\r\nPath=\r\n");
}

TEST(Form1Test, FormCloseQueryLeavesTheFlagAsGiven) {
  TestPlatform p;
  Furnish(p);
  TForm1 form(p);
  for (const bool given : {true, false}) {
    SCOPED_TRACE(given);
    p.files.replaced.clear();
    bool canClose = given;
    form.FormCloseQuery(canClose);
    EXPECT_EQ(canClose, given);
    EXPECT_EQ(p.files.replaced, std::vector<std::string>{IniFile});
  }
}

TEST(Form1Test, FormDestroyReleasesTheLists) {
  TestPlatform p;
  Furnish(p);
  TForm1 form(p);
  ASSERT_NE(form.PopList, nullptr);
  form.FormDestroy();
  EXPECT_EQ(form.PopList, nullptr);
  EXPECT_EQ(form.KindList, nullptr);
}

}  // namespace
}  // namespace kanpyon
