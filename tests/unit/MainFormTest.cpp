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

TEST(MainFormTest, StartUpWorksOutTheFoldersAndTheSettingsFile) {
  TestPlatform p;
  Furnish(p);
  p.files.SetShortName("C:\\Users", "USERS~1");
  p.app.desktopFolder = "C:\\USERS~1\\guest\\Desktop";
  p.files.AddFolder("C:\\Tools");
  p.files.AddFile(IniFile, "[System]\r\nPath=C:\\Tools\r\n[SelFile]\r\nDiskFile=1\r\nKind03=txt\r\n");
  MainForm form(p);
  ASSERT_NE(p.app.mainWindow, nullptr);
  EXPECT_EQ(form.Build.DesktopFolder, "C:\\Users\\guest\\Desktop\\");
  EXPECT_EQ(form.Build.FavoritesFolder, "C:\\Users\\guest\\Favorites\\");
  EXPECT_EQ(form.Settings.FilePath(), IniFile);
  EXPECT_EQ(form.Settings.UserFolder, "C:\\Tools");
  EXPECT_TRUE(form.Settings.Display.ShowDesktop);
  EXPECT_TRUE(form.Settings.Display.AllFiles);
  EXPECT_EQ(form.Settings.Display.Extensions[1], "txt");
  EXPECT_EQ(form.Settings.Display.ExtensionCount, 1);
  ASSERT_TRUE(form.Build.Started());
  // The first build has run: the Desktop section follows the settings.
  EXPECT_TRUE(form.Menu.Desktop->Visible);
  EXPECT_NE(form.Menu.Count->Caption, text::CountInitial);
}

// With OneDrive's known-folder move the desktop lives under the OneDrive folder while Favorites
// stays in the profile: the shell names each, and only where it names no Favorites folder is
// one guessed beside the desktop.
TEST(MainFormTest, TheFavoritesFolderIsTheOneTheShellNames) {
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
    MainForm form(p);
    EXPECT_EQ(form.Build.DesktopFolder, "C:\\Users\\guest\\OneDrive\\Desktop\\");
    EXPECT_EQ(form.Build.FavoritesFolder, c.favorites);
    EXPECT_EQ(form.Menu.Favorites->Count(), c.shellFavorites.value_or("").empty() ? 0 : 1);
  }
}

TEST(MainFormTest, SettingsFileNameKeepsEveryDotButTheLast) {
  TestPlatform p;
  Furnish(p);
  p.app.programPath = "C:\\My.Apps\\kan.py.on.v1.exe";
  MainForm form(p);
  EXPECT_EQ(form.Settings.FilePath(), "C:\\My.Apps\\kan.py.on.v1.INI");
}

TEST(MainFormTest, ADesktopPathWithoutAUsableBackslashEndsStartUpEarly) {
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
    MainForm form(p);
    EXPECT_EQ(form.Build.FavoritesFolder, c.favorites);
    EXPECT_EQ(form.Build.DesktopFolder, "");
    EXPECT_EQ(form.Settings.FilePath(), "");
    EXPECT_EQ(form.Settings.Display, DisplaySettings{});
    EXPECT_FALSE(form.Build.Started());
    EXPECT_EQ(form.Menu.Count->Caption, text::CountInitial);

    // The commands that rebuild and the close still work, and nothing is written.
    form.Menu.UpdateMenu->Click();
    form.Menu.RemoveFolder->Click();
    form.Menu.IconMode->Click();
    form.Menu.OpenMode->Click();
    EXPECT_TRUE(form.Menu.OpenMode->Checked);
    form.Menu.Exit->Click();
    EXPECT_TRUE(p.app.quitRequested);
    EXPECT_TRUE(p.app.errorBoxes.empty());
    EXPECT_TRUE(p.files.replaceAttempts.empty());
  }
}

TEST(MainFormTest, FixedMenuHasItsStoredItemsBeforeTheFirstBuild) {
  TestPlatform p;
  p.app.desktopFolder.reset();  // no build: the stored values stay
  MainForm form(p);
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
      {form.Menu.UserFolderLine, "UserFolderLine", "-", -1, -1, true, false},
      {form.Menu.Favorites, "Favorites", text::Favorites, -1, 5, true, false},
      {form.Menu.FavoritesLine, "FavoritesLine", "-", -1, -1, true, false},
      {form.Menu.Desktop, "Desktop", text::Desktop, -1, 6, false, false},
      {form.Menu.DesktopLine, "DesktopLine", "-", -1, -1, false, false},
      {form.Menu.MenuSettings, "MenuSettings", text::MenuSettings, -1, 8, true, false},
      {form.Menu.Functions, "Functions", text::Functions, -1, 9, true, false},
      {form.Menu.Information, "Information", text::Information, -1, 1, true, true},
      {form.Menu.ExitLine, "ExitLine", "-", -1, -1, true, false},
      {form.Menu.Exit, "Exit", "Kanpyon\x8FI\x97\xB9", -1, 0, true, true},
  };
  const Item menu[] = {
      {form.Menu.SelectFiles, "SelectFiles", text::SelectFiles, -1, 3, true, false},
      {form.Menu.UpdateMenu, "UpdateMenu", text::UpdateMenu, -1, 2, true, false},
      {form.Menu.ChooseFolderLine, "ChooseFolderLine", "-", -1, -1, true, false},
      {form.Menu.ChooseFolder, "ChooseFolder", text::ChooseFolder, -1, 4, true, false},
      {form.Menu.RemoveFolder, "RemoveFolder", text::RemoveFolder, -1, 7, true, false},
      {form.Menu.AddFolderLine, "AddFolderLine", "-", -1, -1, true, false},
      {form.Menu.AddFolder, "AddFolder", text::AddFolder, -1, 4, true, false},
      {form.Menu.RemoveAddedFolder, "RemoveAddedFolder", text::RemoveAddedFolder, -1, 7, true, false},
      {form.Menu.StartWithWindowsLine, "StartWithWindowsLine", "-", -1, -1, true, false},
      {form.Menu.Behaviour, "Behaviour", text::Behaviour, -1, 9, true, false},
      {form.Menu.StartWithWindows, "StartWithWindows", text::StartWithWindows, -1, -1, true, false},
  };
  const Item comm[] = {
      {form.Menu.OpenMode, "OpenMode", text::OpenMode, -1, -1, true, false},
      {form.Menu.IconMode, "IconMode", text::IconMode, -1, -1, true, false},
      {form.Menu.IconSheet, "IconSheet", text::IconSheet, -1, 10, true, false},
  };
  const Item info[] = {
      {form.Menu.Version, "Version", "Ver    : 1.14d", -1, 1, true, true},
      {form.Menu.Author, "Author", "Name : Kesoru", -1, 1, true, true},
      {form.Menu.Date, "Date", "Date  : 99/12/09", -1, 1, true, true},
      {form.Menu.Count, "Count", "\x8C\x8F\x90\x94  :", 0, 1, true, false},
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
      // 「フォルダ削除」 has nothing to list while no folder is added.
      EXPECT_EQ(want.item->Enabled, want.item != form.Menu.RemoveAddedFolder);
      // Only the open-mode item starts checked.
      EXPECT_EQ(want.item->Checked, want.item == form.Menu.OpenMode);
      const auto flag = want.manual ? TMenuAutoFlag::maManual : TMenuAutoFlag::maParent;
      EXPECT_EQ(want.item->AutoHotkeys, flag);
      EXPECT_EQ(want.item->AutoLineReduction, flag);
    }
  };
  check(form.Menu.Popup.Items(), top);
  check(*form.Menu.MenuSettings, menu);
  check(*form.Menu.Functions, comm);
  check(*form.Menu.Information, info);
  EXPECT_EQ(form.Menu.Favorites->Count(), 0);
  EXPECT_EQ(form.Menu.Desktop->Count(), 0);
  EXPECT_TRUE(form.Menu.OpenMode->Checked);
  EXPECT_FALSE(form.Menu.IconMode->Checked);
  EXPECT_EQ(form.Menu.Popup.Images, &form.Menu.Images);
  EXPECT_EQ(form.Menu.Popup.AutoHotkeys, TMenuAutoFlag::maManual);
  EXPECT_EQ(form.Menu.Popup.AutoLineReduction, TMenuAutoFlag::maAutomatic);
  EXPECT_FALSE(form.Menu.Information->ReducesLines());
  EXPECT_TRUE(form.Menu.MenuSettings->ReducesLines());

  // Handlers on the commands; the sub-menu owners and the information items have none.
  for (TMenuItem* item : {form.Menu.SelectFiles, form.Menu.UpdateMenu, form.Menu.ChooseFolder, form.Menu.RemoveFolder, form.Menu.OpenMode, form.Menu.IconMode,
                          form.Menu.IconSheet, form.Menu.Exit}) {
    EXPECT_TRUE(static_cast<bool>(item->OnClick)) << item->Name;
  }
  for (TMenuItem* item : {form.Menu.Favorites, form.Menu.Desktop, form.Menu.MenuSettings, form.Menu.Functions, form.Menu.Information, form.Menu.Version, form.Menu.Author,
                          form.Menu.Date, form.Menu.Count}) {
    EXPECT_FALSE(static_cast<bool>(item->OnClick)) << item->Name;
  }
  form.Menu.IconMode->Click();
  EXPECT_TRUE(form.Menu.IconMode->Checked);
  EXPECT_FALSE(form.Menu.OpenMode->Checked);
}

TEST(MainFormTest, EachCommandItemRunsItsOwnHandler) {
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
    TMenuItem* TrayMenu::*item;
    bool startInIconMode;
    Trace expected;
  };
  const Case cases[] = {
      {"SelectFiles", &TrayMenu::SelectFiles, false, {1, 0, false, false, false, 0, false}},
      {"UpdateMenu", &TrayMenu::UpdateMenu, false, {0, 0, true, false, false, 0, false}},
      {"ChooseFolder", &TrayMenu::ChooseFolder, false, {0, 1, false, false, false, 0, false}},
      {"RemoveFolder", &TrayMenu::RemoveFolder, false, {0, 0, true, true, false, 0, false}},
      {"OpenMode", &TrayMenu::OpenMode, true, {0, 0, false, false, false, 0, false}},
      {"IconMode", &TrayMenu::IconMode, false, {0, 0, false, false, true, 0, false}},
      {"IconSheet", &TrayMenu::IconSheet, false, {0, 0, false, false, false, 1, false}},
      {"Exit", &TrayMenu::Exit, false, {0, 0, false, false, false, 0, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestPlatform p;
    Furnish(p);
    p.files.AddFile("C:\\Tools\\app.exe");
    p.files.AddFile(IniFile, "[System]\r\nPath=C:\\Tools\r\n");
    // The dialog and the browser are cancelled.
    p.dialogs.scripts.push_back({[](DisplaySettingsDialog& dialog) { dialog.ClickCancel(); }});
    p.dialogs.folderAnswers.push_back(std::nullopt);
    MainForm form(p);
    if (c.startInIconMode) form.Menu.IconMode->Click();
    // Only a rebuild shows this file.
    p.files.AddFile("C:\\Users\\guest\\Favorites\\late.url");
    ASSERT_EQ(form.Menu.Favorites->Count(), 0);

    (form.Menu.*c.item)->Click();
    const Trace trace{p.dialogs.openings,
                      static_cast<int>(p.dialogs.browserTitles.size()),
                      form.Menu.Favorites->Count() == 1,
                      form.Settings.UserFolder.empty(),
                      form.Menu.IconMode->Checked,
                      p.shell.clipboardWrites,
                      p.app.quitRequested};
    EXPECT_EQ(trace, c.expected);
  }
}

TEST(MainFormTest, ImageListHoldsTheTwelveBaseImagesDrawnForTheSmallIconSize) {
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
    MainForm form(p);
    const Pixels strip = p.BaseImageStrip(c.artSize);
    ASSERT_FALSE(strip.Empty());
    ASSERT_EQ(form.Menu.Images.Width(), c.listSize);
    ASSERT_EQ(form.Menu.Images.Height(), c.listSize);
    ASSERT_EQ(form.Menu.Images.Count(), 12);
    const int margin = (c.listSize - c.artSize) / 2;
    for (int index = 0; index < 12; ++index) {
      SCOPED_TRACE(index);
      Pixels expected(c.listSize, c.listSize, 0);
      for (int y = 0; y < c.artSize; ++y) {
        for (int x = 0; x < c.artSize; ++x) {
          expected.At(margin + x, margin + y) = strip.At((index % 4) * c.artSize + x, (index / 4) * c.artSize + y);
        }
      }
      EXPECT_EQ(form.Menu.Images.Image(index), expected);
    }
  }
}

TEST(MainFormTest, TheTrayIconIsDrawnAtTheSmallIconSize) {
  for (int size : {16, 20, 24, 32, 48}) {
    SCOPED_TRACE(size);
    TestPlatform p;
    p.app.desktopFolder.reset();
    p.app.smallIconSize = size;
    MainForm form(p);
    EXPECT_EQ(p.tray.programIconSizes, std::vector<int>{size});
    EXPECT_EQ(form.Tray.Component().Icon().Width(), size);
    ASSERT_NE(form.Tray.Component().Icon().Handle(), nullptr);
    EXPECT_EQ(form.Tray.Component().Icon().Handle()->Render(), art::ProgramIcon(size));
  }
}

TEST(MainFormTest, TrayIconIsAddedWhileLoadingWithItsStoredPropertiesAndLeavesLast) {
  TestPlatform p;
  Furnish(p);
  // The icon goes to the notification area at the small-icon size, whatever size the system
  // gives its large icons.
  p.app.largeIconSize = 48;
  {
    MainForm form(p);
    EXPECT_EQ(form.Tray.Component().PopupMenuR(), &form.Menu.Popup);
    EXPECT_EQ(form.Tray.Component().PopupMenuL(), nullptr);
    EXPECT_EQ(form.Tray.Component().TipString(), "Kanpyon");
    EXPECT_EQ(form.Tray.Component().IconID(), 1);
    EXPECT_TRUE(form.Tray.Component().Registered());
    EXPECT_EQ(form.Tray.Component().Icon().Width(), 16);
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

TEST(MainFormTest, CloseQueryWritesTheSettingsOrRefusesWithTheWriteError) {
  TestPlatform p;
  Furnish(p);
  p.files.AddFile(IniFile, "[SelFile]\r\nAllFiles=0\r\n");
  support::ShowReportedExceptions(p);
  MainForm form(p);
  p.files.SetReadOnly(IniFile);
  const std::string before = p.files.Contents(IniFile);

  form.Menu.Exit->Click();
  form.Menu.Exit->Click();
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
  form.Menu.Exit->Click();
  EXPECT_TRUE(p.app.quitRequested);
  EXPECT_EQ(p.app.errorBoxes.size(), 3u);
  const std::string saved = p.files.Contents(IniFile);
  EXPECT_NE(saved.find("AllFiles=0\r\n"), std::string::npos);
  EXPECT_NE(saved.find("Kind20=\r\n"), std::string::npos);
}

TEST(MainFormTest, CloseQueryInAReadOnlyFolderRefusesAndKeepsTheOldFile) {
  TestPlatform p;
  Furnish(p);
  p.files.AddFile(IniFile, "[System]\r\nPath=\r\n");
  p.files.SetReadOnly("C:\\Program Files\\Kanpyon");
  support::ShowReportedExceptions(p);
  MainForm form(p);
  form.Settings.Display.ShowDesktop = true;
  form.Menu.Exit->Click();
  EXPECT_FALSE(p.app.quitRequested);
  EXPECT_EQ(p.app.errorBoxes, std::vector<std::string>{WriteErrorFor(IniFile)});
  EXPECT_EQ(p.files.Contents(IniFile), "[System]\r\nPath=\r\n");
  EXPECT_EQ(p.files.Names("C:\\Program Files\\Kanpyon"), std::vector<std::string>{"Kanpyon.INI"});
}

TEST(MainFormTest, CloseQueryInAFolderThatRefusesNewFilesRewritesTheFileAndCloses) {
  TestPlatform p;
  Furnish(p);
  p.files.AddFile(IniFile, "[System]\r\nPath=\r\n");
  p.files.SetRefusesNewFiles("C:\\Program Files\\Kanpyon");
  support::ShowReportedExceptions(p);
  MainForm form(p);
  form.Settings.Display.ShowDesktop = true;
  EXPECT_TRUE(p.app.QueryEndSession());
  form.Menu.Exit->Click();
  EXPECT_TRUE(p.app.quitRequested);
  EXPECT_TRUE(p.app.errorBoxes.empty());
  EXPECT_EQ(p.files.rewrittenInPlace, std::vector<std::string>(2, IniFile));
  EXPECT_NE(p.files.Contents(IniFile).find("DiskFile=1\r\n"), std::string::npos);
  EXPECT_EQ(p.files.Names("C:\\Program Files\\Kanpyon"), std::vector<std::string>{"Kanpyon.INI"});
}

TEST(MainFormTest, CloseQueryWhereTheFolderRefusesNewFilesAndTheFileRefusesWritesShowsTheError) {
  TestPlatform p;
  Furnish(p);
  p.files.AddFile(IniFile, "[System]\r\nPath=\r\n");
  p.files.SetRefusesNewFiles("C:\\Program Files\\Kanpyon");
  p.files.FailWritesTo(IniFile);
  support::ShowReportedExceptions(p);
  MainForm form(p);
  form.Menu.Exit->Click();
  EXPECT_FALSE(p.app.quitRequested);
  EXPECT_EQ(p.app.errorBoxes, std::vector<std::string>{WriteErrorFor(IniFile)});
  EXPECT_EQ(p.files.Contents(IniFile), "[System]\r\nPath=\r\n");
}

// The close query writes the settings each time it is asked and never refuses by itself.
TEST(MainFormTest, TheCloseQueryWritesTheSettingsAndAgreesByItself) {
  TestPlatform p;
  Furnish(p);
  MainForm form(p);
  for (int time = 1; time <= 2; ++time) {
    SCOPED_TRACE(time);
    p.files.replaced.clear();
    EXPECT_TRUE(p.app.mainWindow->CloseQuery());
    EXPECT_EQ(p.files.replaced, std::vector<std::string>{IniFile});
  }
}

// The form's end lets go of the hotkey, and the tray icon leaves.
TEST(MainFormTest, TheEndReleasesTheHotKeyAndTheTrayIcon) {
  TestPlatform p;
  Furnish(p);
  p.files.AddFile(IniFile, "[System]\r\nHotKey=Ctrl+Alt+K\r\n");
  {
    MainForm form(p);
    ASSERT_TRUE(form.HotKey.Registered());
    ASSERT_TRUE(p.app.hotKey);
  }
  EXPECT_FALSE(p.app.hotKey);
  EXPECT_EQ(p.tray.calls.back().operation, platform::NotifyOperation::Delete);
}

}  // namespace
}  // namespace kanpyon
