// The entry actions and mode commands on the real main form: the entries and image list come
// from a real build of a folder tree.
#include <gtest/gtest.h>

#include "app/EntryActions.h"
#include "app/MainForm.h"
#include "tests/support/StartedForm.h"
#include "tests/unit/ActionsFixture.h"

namespace kanpyon {
namespace {

using support::IniFile;

class FormActionsTest : public support::StartedFormTest {
 protected:
  FormActionsTest() {
    // Only the user folder: no Favorites section.
    os.files.AddFile(IniFile, "[System]\r\nPath=C:\\U\r\n[SelFile]\r\nWebFile=0\r\n");
    os.files.AddFolder("C:\\U");
  }

  // The entry's top-level item of the path.
  TMenuItem& ItemFor(const std::string& path) {
    TMenuItem& top = form->Menu.Popup.Items();
    for (int i = 0; i < top.Count(); ++i) {
      TMenuItem& item = top.Items(i);
      if (item.Entry && form->Entries.PathOf(item.Tag) == path) return item;
    }
    throw std::logic_error("no item for " + path);
  }
};

TEST_F(FormActionsTest, ModeItemsCarryOneCheckMarkStartingInOpenMode) {
  MainForm& form = Start();
  EXPECT_TRUE(form.Menu.OpenMode->Checked);
  EXPECT_FALSE(form.Menu.IconMode->Checked);
  struct Step {
    bool chooseIconMode;
    bool openModeAfter;
  };
  const Step steps[] = {{true, false}, {true, false}, {false, true}, {false, true}, {true, false}};
  int number = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(::testing::Message() << "step " << ++number);
    (step.chooseIconMode ? form.Menu.IconMode : form.Menu.OpenMode)->Click();
    EXPECT_EQ(form.Menu.OpenMode->Checked, step.openModeAfter);
    EXPECT_EQ(form.Menu.IconMode->Checked, !step.openModeAfter);
  }
}

TEST_F(FormActionsTest, ChoosingAnEntryOpensItsFullPathOrCopiesItsIcon) {
  os.files.AddFile("C:\\U\\Editor.lnk");
  os.files.AddFile("C:\\U\\Tool.exe");
  os.shell.SetExtensionIcon("LNK", testing::TestShell::Solid(0xFF00FF00));
  MainForm& form = Start();
  TMenuItem& shortcut = ItemFor("C:\\U\\Editor.lnk");
  EXPECT_EQ(shortcut.Caption, "Editor");

  shortcut.Click();
  EXPECT_EQ(os.shell.opened, std::vector<std::string>{"C:\\U\\Editor.lnk"});
  EXPECT_FALSE(os.shell.clipboard);

  form.Menu.IconMode->Click();
  os.shell.iconCalls.clear();
  shortcut.Click();
  EXPECT_EQ(os.shell.opened.size(), 1u);
  ASSERT_EQ(os.shell.iconCalls.size(), 1u);
  EXPECT_EQ(os.shell.iconCalls[0].size, platform::IconSize::Large);
  ASSERT_TRUE(os.shell.clipboard);
  EXPECT_EQ(os.shell.clipboard->width, 32);
  EXPECT_EQ(os.shell.clipboard->height, 32);
  EXPECT_TRUE(AreaIs(*os.shell.clipboard, 0, 0, 32, 32, 0xFF00FF00));
}

TEST_F(FormActionsTest, FolderWithoutItemsIsActivatedLikeAFile) {
  os.files.AddFolder("C:\\U\\Empty");
  os.files.AddFile("C:\\U\\Full\\x.txt");
  Start();
  TMenuItem& empty = ItemFor("C:\\U\\Empty");
  ASSERT_TRUE(empty.OnClick);
  EXPECT_FALSE(ItemFor("C:\\U\\Full").OnClick);
  empty.Click();
  EXPECT_EQ(os.shell.opened, std::vector<std::string>{"C:\\U\\Empty"});
}

TEST_F(FormActionsTest, SheetHasOneCellPerOwnIconOfTheBuildInEitherMode) {
  // Kinds sort first: the sub-folder, the two EXE files, the shortcut, the text files. The
  // sub-folder's items are made first, so its text file brings the one image all text files
  // share; its entry follows the whole folder's in the build's order, so its cell comes last.
  const char* files[] = {"C:\\U\\b.txt", "C:\\U\\a.txt", "C:\\U\\Two.exe", "C:\\U\\One.exe", "C:\\U\\Go.lnk"};
  for (const char* file : files) os.files.AddFile(file);
  os.files.AddFile("C:\\U\\Sub\\c.txt");
  const std::pair<const char*, std::uint32_t> icons[] = {
      {"C:\\U\\One.exe", 0xFF0000A0}, {"C:\\U\\Two.exe", 0xFF00A000}, {"C:\\U\\Go.lnk", 0xFFA00000},
      {"C:\\U\\Sub\\c.txt", 0xFF303030}, {"C:\\U\\a.txt", 0xFF606060}, {"C:\\U\\b.txt", 0xFF909090},
  };
  for (const auto& [path, colour] : icons) os.shell.SetPathIcon(path, testing::TestShell::Solid(colour));
  MainForm& form = Start();
  ASSERT_EQ(form.Menu.Images.Count(), 12 + 4);

  for (const bool iconMode : {false, true}) {
    SCOPED_TRACE(iconMode ? "icon mode" : "open mode");
    if (iconMode) form.Menu.IconMode->Click();
    os.shell.clipboard.reset();
    form.Menu.IconSheet->Click();
    ASSERT_TRUE(os.shell.clipboard);
    const Pixels& sheet = *os.shell.clipboard;
    ASSERT_EQ(sheet.width, 320);
    ASSERT_EQ(sheet.height, 32);
    for (int cell = 0; cell < 4; ++cell) EXPECT_TRUE(AreaIs(sheet, 32 * cell, 0, 32, 32, icons[cell].second));
    EXPECT_TRUE(AreaIs(sheet, 128, 0, 192, 32, White));
  }
  EXPECT_TRUE(os.shell.opened.empty());
}

TEST_F(FormActionsTest, FoldersOnlyGiveOneWhiteRow) {
  os.files.AddFolder("C:\\U\\Sub\\Deeper");
  os.files.AddFolder("C:\\U\\Other\\Inner");
  MainForm& form = Start();
  ASSERT_EQ(form.Entries.Count(), 4u);
  form.Menu.IconSheet->Click();
  ASSERT_TRUE(os.shell.clipboard);
  const Pixels& sheet = *os.shell.clipboard;
  ASSERT_EQ(sheet.width, 320);
  ASSERT_EQ(sheet.height, 32);
  EXPECT_TRUE(AreaIs(sheet, 0, 0, 320, 32, White));
  EXPECT_TRUE(os.shell.iconCalls.empty());
}

TEST_F(FormActionsTest, OneFileDeepInFoldersGivesTheFirstCell) {
  os.files.AddFile("C:\\U\\Sub\\Deeper\\x.txt");
  os.files.AddFolder("C:\\U\\Other\\Inner");
  os.shell.SetPathIcon("C:\\U\\Sub\\Deeper\\x.txt", testing::TestShell::Solid(0xFF0000A0));
  MainForm& form = Start();
  form.Menu.IconSheet->Click();
  ASSERT_TRUE(os.shell.clipboard);
  const Pixels& sheet = *os.shell.clipboard;
  ASSERT_EQ(sheet.width, 320);
  ASSERT_EQ(sheet.height, 32);
  EXPECT_TRUE(AreaIs(sheet, 0, 0, 32, 32, 0xFF0000A0));
  EXPECT_TRUE(AreaIs(sheet, 32, 0, 288, 32, White));
}

TEST_F(FormActionsTest, EmptyBuildLeavesTheClipboardAlone) {
  os.shell.clipboard = Pixels(2, 2, 0xFF000000);
  MainForm& form = Start();
  ASSERT_EQ(form.Entries.Count(), 0u);
  form.Menu.IconSheet->Click();
  EXPECT_EQ(os.shell.clipboard, Pixels(2, 2, 0xFF000000));
  EXPECT_EQ(os.shell.clipboardWrites, 0);
}

TEST_F(FormActionsTest, NothingHappensAfterAnEarlyStartUpEnd) {
  // No desktop folder from the shell: start-up ends before the first build.
  os.app.desktopFolder = std::nullopt;
  MainForm& form = Start();
  ASSERT_FALSE(form.Build.Started());
  TMenuItem stray("x", 0);
  for (TMenuItem* mode : {form.Menu.OpenMode, form.Menu.IconMode}) {
    mode->Click();
    // What choosing an entry's item does, for an item whose key names no entry.
    ActivateEntry(os, form.Entries.Find(stray.Tag), form.Menu.OpenMode->Checked);
    form.Menu.IconSheet->Click();
  }
  EXPECT_TRUE(os.shell.opened.empty());
  EXPECT_TRUE(os.shell.iconCalls.empty());
  EXPECT_FALSE(os.shell.clipboard);
}

}  // namespace
}  // namespace kanpyon
