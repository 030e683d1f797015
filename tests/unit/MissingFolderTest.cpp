// A folder the menu lists that is not there when the program starts (a USB stick not plugged in
// yet, a network drive that connects late at log-on): its path stays in the settings, it shows
// nothing while it is missing, and its entries show once it is there: at the next opening of the
// menu, whose retry of the unwatched roots finds it, or at メニュー更新.
#include <gtest/gtest.h>

#include <string>

#include "app/FolderWatch.h"
#include "tests/support/StartedForm.h"

namespace kanpyon {
namespace {

using support::IniFile;

constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;

class MissingFolderTest : public support::StartedFormTest {
 protected:
  void StartWithout(const std::string& settings) {
    os.files.AddFile(IniFile, settings);
    Start();
  }

  bool Lists(const std::string& path) const {
    for (const Entry& entry : form->Entries.All()) {
      if (entry.path == path) return true;
    }
    return false;
  }

  void RightClickAndClose() {
    os.tray.SendTaskTray(1, WM_RBUTTONDOWN);
    os.app.RunQueue();
  }
};

TEST_F(MissingFolderTest, TheUserFolderMissingAtStartKeepsItsPathThroughACloseAndASessionEnd) {
  StartWithout("[System]\r\nPath=E:\\Stick\r\n[SelFile]\r\nAllFiles=1\r\n");
  EXPECT_EQ(form->Settings.UserFolder, "E:\\Stick");
  EXPECT_EQ(form->Entries.Count(), 0u) << "nothing shows for it while it is missing";

  EXPECT_TRUE(os.app.QueryEndSession());
  EXPECT_TRUE(os.files.Contents(IniFile).starts_with("[System]\r\nPath=E:\\Stick\r\n"));
  form->Menu.Exit->Click();
  EXPECT_TRUE(os.app.quitRequested);
  EXPECT_TRUE(os.files.Contents(IniFile).starts_with("[System]\r\nPath=E:\\Stick\r\n")) << os.files.Contents(IniFile);

  // And the start after that still has it.
  Start();
  EXPECT_EQ(form->Settings.UserFolder, "E:\\Stick");
}

// The same for every root a build lists: each is found back by the opening's retry.
TEST_F(MissingFolderTest, AFolderThatComesBackShowsItsEntriesAtTheNextOpening) {
  struct Case {
    const char* root;
    const char* watched;  // the Desktop's path ends in a backslash
    const char* settings;
  };
  const Case cases[] = {
      {"E:\\Stick", "E:\\Stick", "[System]\r\nPath=E:\\Stick\r\n[SelFile]\r\nAllFiles=1\r\nWebFile=0\r\n"},
      {"C:\\Users\\guest\\Desktop", "C:\\Users\\guest\\Desktop\\",
       "[SelFile]\r\nAllFiles=1\r\nWebFile=0\r\nDiskFile=1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root);
    os.files.Remove("C:\\Users\\guest\\Desktop");
    if (os.files.Exists("E:\\Stick")) os.files.Remove("E:\\Stick");
    StartWithout(c.settings);
    EXPECT_EQ(os.watch.Unwatched(), std::vector<std::string>{c.watched});
    RightClickAndClose();
    os.app.AdvanceTime(5000);
    EXPECT_EQ(form->Entries.Count(), 0u) << "still missing: nothing to show, nothing said";
    EXPECT_TRUE(os.app.errorBoxes.empty());

    const std::string file = std::string(c.root) + "\\notes.txt";
    os.files.AddFile(file);
    RightClickAndClose();
    os.app.AdvanceTime(TFolderWatch::QuietTime);
    EXPECT_TRUE(Lists(file)) << "the opening found it back and built";
    EXPECT_EQ(os.watch.Watched(), std::vector<std::string>{c.watched});
    os.files.AddFolder("C:\\Users\\guest\\Desktop");
  }
}

TEST_F(MissingFolderTest, UpdateMenuListsAFolderThatIsBack) {
  StartWithout("[System]\r\nPath=E:\\Stick\r\n[SelFile]\r\nAllFiles=1\r\n");
  os.files.AddFile("E:\\Stick\\Tools\\run.exe");
  form->Menu.UpdateMenu->Click();
  EXPECT_TRUE(Lists("E:\\Stick\\Tools"));
  EXPECT_TRUE(Lists("E:\\Stick\\Tools\\run.exe"));
  form->Menu.Exit->Click();
  EXPECT_TRUE(os.files.Contents(IniFile).starts_with("[System]\r\nPath=E:\\Stick\r\n"));
}

}  // namespace
}  // namespace kanpyon
