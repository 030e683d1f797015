// The menu follows its folders: the shown roots are watched, changes are gathered for a quiet
// time and then built once, never while a menu, a queued click or the settings dialog is open
// (the build waits until they have closed), an overflow builds like any change, and a root that
// refuses its watch or goes away is watched again once the opening of a menu finds it back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FolderWatch.h"
#include "settings/DisplaySettingsDialog.h"
#include "tests/unit/BuildFixture.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;

class FolderWatchTest : public BuildTest {
 protected:
  void SetUp() override {
    BuildTest::SetUp();
    os.files.AddFile("C:\\User\\first.txt");
    form->Settings.UserFolder = User;
    Rebuild();
    builds = form->Icons.Build();
  }

  // A file made under a watched folder, as the watcher reports it.
  void Create(const std::string& path) {
    os.files.AddFile(path);
    os.watch.Change(path);
    os.app.RunQueue();
  }

  bool Lists(const std::string& path) {
    for (const std::string& listed : Paths()) {
      if (listed == path) return true;
    }
    return false;
  }

  // A new file every 200 ms for this long, s1.txt first.
  void Stream(int milliseconds) {
    for (int step = 1; step * 200 <= milliseconds; ++step) {
      Create("C:\\User\\s" + std::to_string(step) + ".txt");
      os.app.AdvanceTime(200);
    }
  }

  std::uint32_t Builds() const { return form->Icons.Build() - builds; }

  void RightClick() {
    os.tray.SendTaskTray(1, WM_RBUTTONDOWN);
    os.app.RunQueue();
  }

  std::uint32_t builds = 0;
};

TEST_F(FolderWatchTest, TheShownRootsAreWatched) {
  EXPECT_EQ(os.watch.Watched(), std::vector<std::string>{User});
  form->Settings.Display.ShowFavorites = true;
  form->Settings.Display.ShowDesktop = true;
  os.files.AddFolder(Fav);
  os.files.AddFolder(Desk);
  Rebuild();
  EXPECT_EQ(os.watch.Watched(), (std::vector<std::string>{Fav, Desk, User}));
}

TEST_F(FolderWatchTest, ChangesAreBuiltOnceTheyHaveBeenQuietFor300Milliseconds) {
  Create("C:\\User\\a.txt");
  os.app.AdvanceTime(200);
  Create("C:\\User\\Sub\\b.txt");
  os.app.AdvanceTime(299);
  EXPECT_EQ(Builds(), 0u) << "each change starts the quiet time again";
  EXPECT_FALSE(Lists("C:\\User\\a.txt"));
  os.app.AdvanceTime(1);
  EXPECT_EQ(Builds(), 1u);
  EXPECT_TRUE(Lists("C:\\User\\a.txt"));
  EXPECT_TRUE(Lists("C:\\User\\Sub\\b.txt"));
  EXPECT_EQ(form->Menu.Count->Caption, text::CountPrefix + std::string("4") + text::CountSuffix);
  os.app.AdvanceTime(5000);
  EXPECT_EQ(Builds(), 1u) << "and then the program sleeps";
  EXPECT_TRUE(os.app.timers.empty());
}

TEST_F(FolderWatchTest, AStreamThatNeverGoesQuietIsStillBuiltEveryLongestWait) {
  // A download or a log making a new file every 200 ms: the quiet time never comes.
  Stream(7000);
  EXPECT_EQ(Builds(), 2u) << "one build every LongestWait while the changes go on";
  EXPECT_TRUE(Lists("C:\\User\\s30.txt"));
  EXPECT_FALSE(Lists("C:\\User\\s35.txt"));
  os.app.AdvanceTime(TFolderWatch::QuietTime);
  EXPECT_EQ(Builds(), 3u) << "and one once they are quiet";
  EXPECT_TRUE(Lists("C:\\User\\s35.txt"));
  os.app.AdvanceTime(5000);
  EXPECT_EQ(Builds(), 3u);
  EXPECT_TRUE(os.app.timers.empty());
}

TEST_F(FolderWatchTest, TheLongestWaitStillWaitsForAnOpenMenu) {
  os.menus.ThenWhileOpen([&] { Stream(7000); });
  os.PopupMenu(form->Menu.Popup, {});
  EXPECT_EQ(Builds(), 0u);
  os.app.AdvanceTime(TFolderWatch::HeldBackLook);
  EXPECT_EQ(Builds(), 1u) << "soon after the menu closed";
  EXPECT_TRUE(Lists("C:\\User\\s35.txt"));
  os.app.AdvanceTime(5000);
  EXPECT_EQ(Builds(), 1u);
}

TEST_F(FolderWatchTest, AnOverflowBuildsEverythingAnew) {
  os.files.AddFile("C:\\User\\quiet.txt");
  os.watch.Overflow(User);
  os.app.RunQueue();
  os.app.AdvanceTime(TFolderWatch::QuietTime);
  EXPECT_EQ(Builds(), 1u);
  EXPECT_TRUE(Lists("C:\\User\\quiet.txt"));
}

TEST_F(FolderWatchTest, NoBuildWhileAMenuIsOpenThenOneAfterItCloses) {
  std::vector<std::string> topWhileOpen;
  os.menus.ThenWhileOpen([&] {
    Create("C:\\User\\a.txt");
    os.app.AdvanceTime(2000);
    Create("C:\\User\\b.txt");
    os.app.AdvanceTime(2000);
    topWhileOpen = Captions(form->Menu.Popup.Items());
  });
  const std::vector<std::string> top = Captions(form->Menu.Popup.Items());
  os.PopupMenu(form->Menu.Popup, {});
  EXPECT_EQ(topWhileOpen, top) << "the open menu's items stay";
  EXPECT_EQ(Builds(), 0u);
  os.app.AdvanceTime(TFolderWatch::HeldBackLook);
  EXPECT_EQ(Builds(), 1u) << "soon after the menu closed";
  EXPECT_TRUE(Lists("C:\\User\\b.txt"));
  os.app.AdvanceTime(5000);
  EXPECT_EQ(Builds(), 1u) << "once";
}

TEST_F(FolderWatchTest, AChosenItemsQueuedClickComesBeforeTheBuild) {
  Create("C:\\User\\a.txt");
  os.menus.ThenChoose({text::Functions, text::IconMode});
  os.PopupMenu(form->Menu.Popup, {});
  EXPECT_TRUE(os.ModalUiShowing()) << "the click still waits";
  os.app.AdvanceTime(TFolderWatch::QuietTime + TFolderWatch::HeldBackLook);
  EXPECT_TRUE(form->Menu.IconMode->Checked) << "the click reached its item";
  EXPECT_EQ(Builds(), 1u);
}

TEST_F(FolderWatchTest, NoBuildWhileTheSettingsDialogIsOpen) {
  std::uint32_t buildsWhileOpen = 99;
  os.dialogs.scripts.push_back({[&](DisplaySettingsDialog& dialog) {
    Create("C:\\User\\a.txt");
    os.app.AdvanceTime(2000);
    buildsWhileOpen = Builds();
    dialog.ModalResult = mrCancel;
  }});
  form->Menu.SelectFiles->Click();
  EXPECT_EQ(buildsWhileOpen, 0u);
  os.app.AdvanceTime(TFolderWatch::HeldBackLook);
  EXPECT_EQ(Builds(), 1u);
  EXPECT_TRUE(Lists("C:\\User\\a.txt"));
}

TEST_F(FolderWatchTest, TheBuildUsesTheFolderInForceNotOneAwaitingItsDialog) {
  os.files.AddFile("C:\\Other\\other.txt");
  os.dialogs.folderAnswers.push_back("C:\\Other");
  os.dialogs.scripts.push_back({[&](DisplaySettingsDialog& dialog) {
    Create("C:\\User\\a.txt");
    dialog.ModalResult = mrCancel;
  }});
  // The dialog's build runs after it is cancelled; the watcher's waits for its quiet time.
  form->Menu.ChooseFolder->Click();
  os.app.AdvanceTime(TFolderWatch::QuietTime);
  EXPECT_TRUE(Lists("C:\\User\\a.txt"));
  EXPECT_FALSE(Lists("C:\\Other\\other.txt"));
}

TEST_F(FolderWatchTest, AFolderNoLongerShownReportsNothing) {
  form->Menu.RemoveFolder->Click();
  builds = form->Icons.Build();
  EXPECT_TRUE(os.watch.Watched().empty());
  Create("C:\\User\\a.txt");
  os.app.AdvanceTime(5000);
  EXPECT_EQ(Builds(), 0u);
}

TEST_F(FolderWatchTest, ARootThatRefusesIsWatchedOnceAMenuOpeningFindsItWilling) {
  os.watch.refusing = {User};
  form->Menu.RemoveFolder->Click();
  form->Settings.UserFolder = User;
  Rebuild();
  builds = form->Icons.Build();
  EXPECT_EQ(os.watch.Unwatched(), std::vector<std::string>{User});
  Create("C:\\User\\a.txt");
  os.app.AdvanceTime(5000);
  EXPECT_EQ(Builds(), 0u) << "no watch, no build, no box";
  EXPECT_TRUE(os.app.errorBoxes.empty());

  os.watch.refusing.clear();
  RightClick();
  os.app.AdvanceTime(TFolderWatch::QuietTime);
  EXPECT_EQ(Builds(), 1u) << "the root that takes its watch now is built";
  EXPECT_TRUE(Lists("C:\\User\\a.txt"));
  Create("C:\\User\\b.txt");
  os.app.AdvanceTime(TFolderWatch::QuietTime);
  EXPECT_TRUE(Lists("C:\\User\\b.txt"));
}

TEST_F(FolderWatchTest, ARootThatVanishesIsBuiltEmptyAndFollowedAgainWhenItIsBack) {
  os.files.Remove(User);
  os.watch.Lose(User);
  os.app.RunQueue();
  os.app.AdvanceTime(TFolderWatch::QuietTime);
  EXPECT_EQ(Builds(), 1u);
  EXPECT_TRUE(Paths().empty()) << "as a missing folder builds";
  EXPECT_EQ(os.watch.Unwatched(), std::vector<std::string>{User});

  RightClick();
  os.app.AdvanceTime(5000);
  EXPECT_EQ(Builds(), 1u) << "still gone: nothing to build";

  os.files.AddFile("C:\\User\\back.txt");
  RightClick();
  os.app.AdvanceTime(TFolderWatch::QuietTime);
  EXPECT_EQ(Builds(), 2u);
  EXPECT_TRUE(Lists("C:\\User\\back.txt"));
  EXPECT_EQ(os.watch.Watched(), std::vector<std::string>{User});
  EXPECT_TRUE(os.app.errorBoxes.empty());
}

}  // namespace
}  // namespace kanpyon
