// 「フォルダ追加」 and 「フォルダ削除」 through the main form, with a scripted folder browser, and
// what the settings file holds of them at the close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainForm.h"
#include "platform/testing/TestPlatform.h"
#include "tests/support/StartedForm.h"
#include "ui/FillIn.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

using Folders = std::vector<std::string>;

class AddedFolderCommandsTest : public support::StartedFormTest {
 protected:
  AddedFolderCommandsTest() {
    os.files.AddFile("C:\\Work\\work.txt");
    os.files.AddFile("D:\\Tools\\tool.exe");
    os.files.AddFile("E:\\Docs\\memo.txt");
  }
  void Settings(const std::string& text) { os.files.AddFile(support::IniFile, text); }
  void Add(const std::string& chosen) {
    os.dialogs.folderAnswers.push_back(chosen);
    form->Menu.AddFolder->Click();
  }
  void Close() {
    os.CloseMainWindow();
    ASSERT_TRUE(os.app.quitRequested);
  }
  std::string File() { return os.ReadWholeFile(support::IniFile).value_or(""); }
  // The sub-menus after ディスクトップ, by caption.
  Folders Shown() {
    Folders captions;
    TMenuItem& top = form->Menu.Popup.Items();
    int i = 0;
    while (&top.Items(i) != form->Menu.Desktop) ++i;
    for (++i; &top.Items(i) != form->Menu.DesktopLine; ++i) captions.push_back(top.Items(i).Caption);
    return captions;
  }
};

TEST_F(AddedFolderCommandsTest, AChosenFolderJoinsAfterTheOthersAndTheCloseWritesThem) {
  Settings("[System]\r\nPath=C:\\Work\r\n");
  Start();
  Add("D:\\Tools");
  Add("E:\\Docs\\");
  EXPECT_EQ(os.dialogs.browserTitles, (Folders{text::FolderBrowserTitle, text::FolderBrowserTitle}));
  EXPECT_EQ(form->Settings.AddedFolders, (Folders{"D:\\Tools", "E:\\Docs\\"}));
  EXPECT_EQ(Shown(), (Folders{"Tools", "Docs"}));
  EXPECT_TRUE(os.app.errorBoxes.empty());
  Close();
  EXPECT_NE(File().find("[Folders]\r\nPath1=D:\\Tools\r\nPath2=E:\\Docs\\\r\n"), std::string::npos) << File();
}

TEST_F(AddedFolderCommandsTest, ACancelledBrowserChangesNothing) {
  Start();
  os.dialogs.folderAnswers.push_back(std::nullopt);
  form->Menu.AddFolder->Click();
  EXPECT_TRUE(form->Settings.AddedFolders.empty());
  Close();
  EXPECT_EQ(File().find("[Folders]"), std::string::npos);
}

TEST_F(AddedFolderCommandsTest, AFolderTheMenuHasAlreadyIsRefusedInABoxThatSaysSo) {
  struct Case {
    const char* name;
    std::string chosen;
    std::string message;
  };
  const Case cases[] = {
      {"added already", "d:\\tools\\", FillIn(text::FolderAlreadyAdded, "d:\\tools\\")},
      {"the user folder", "C:\\Work", FillIn(text::FolderAlreadyShown, "C:\\Work")},
      {"Favorites", "C:\\Users\\guest\\Favorites", FillIn(text::FolderAlreadyShown, "C:\\Users\\guest\\Favorites")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings("[System]\r\nPath=C:\\Work\r\n[Folders]\r\nPath1=D:\\Tools\r\n");
    os.app.errorBoxes.clear();
    Start();
    Add(c.chosen);
    EXPECT_EQ(os.app.errorBoxes, Folders{c.message});
    EXPECT_EQ(form->Settings.AddedFolders, Folders{"D:\\Tools"});
  }
}

TEST_F(AddedFolderCommandsTest, WithTwentyAddedTheBoxComesBeforeTheBrowser) {
  std::string text = "[Folders]\r\n";
  for (int n = 1; n <= 20; ++n) text += "Path" + std::to_string(n) + "=Q:\\F" + std::to_string(n) + "\r\n";
  Settings(text);
  Start();
  ASSERT_EQ(form->Settings.AddedFolders.size(), 20u);
  form->Menu.AddFolder->Click();
  EXPECT_EQ(os.app.errorBoxes, Folders{text::TooManyFolders});
  EXPECT_TRUE(os.dialogs.browserTitles.empty());
}

TEST_F(AddedFolderCommandsTest, ChosenInTheRemoveSubMenuAFolderLeavesWithoutAQuestion) {
  Settings("[System]\r\nPath=\r\n[Folders]\r\nPath1=D:\\Tools\r\nPath2=E:\\Docs\r\n");
  Start();
  ASSERT_EQ(form->Menu.RemoveAddedFolder->Count(), 2);
  form->Menu.RemoveAddedFolder->Items(0).Click();
  EXPECT_EQ(form->Settings.AddedFolders, Folders{"E:\\Docs"});
  EXPECT_EQ(Shown(), Folders{"Docs"});
  EXPECT_TRUE(os.app.questions.empty());
  form->Menu.RemoveAddedFolder->Items(0).Click();
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(form->Menu.RemoveAddedFolder->Enabled);
  EXPECT_TRUE(os.files.Exists("D:\\Tools\\tool.exe"));
  Close();
  EXPECT_EQ(File().find("Path1="), std::string::npos) << File();
  EXPECT_EQ(File().find("Path2="), std::string::npos) << File();
}

TEST_F(AddedFolderCommandsTest, AFolderNotThereAtStartIsKeptOverAClose) {
  const std::string file = "[System]\r\nPath=C:\\Work\r\n[Folders]\r\nPath1=Q:\\Stick\r\nPath2=D:\\Tools\r\n";
  Settings(file);
  Start();
  EXPECT_EQ(form->Settings.AddedFolders, (Folders{"Q:\\Stick", "D:\\Tools"}));
  EXPECT_EQ(Shown(), (Folders{"Stick", "Tools"}));
  Close();
  EXPECT_NE(File().find("[Folders]\r\nPath1=Q:\\Stick\r\nPath2=D:\\Tools\r\n"), std::string::npos) << File();
}

}  // namespace
}  // namespace kanpyon
