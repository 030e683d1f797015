// A build runs on the UI thread, so a close that comes while it lists a large tree (another
// program's WM_CLOSE, the session's end) waits for it. The build looks for a close before each
// folder and stops listing once one waits: the close then runs at once, and should it be refused
// (a settings file that refuses the write), the build comes again whole. A build asked for in
// the middle of one (a message handled while the build looks) comes after it.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/FolderWatch.h"
#include "tests/support/ReportedExceptions.h"
#include "tests/unit/BuildFixture.h"
#include "ui/FillIn.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

class BuildCutTest : public BuildTest {
 protected:
  void SetUp() override {
    BuildTest::SetUp();
    form->Settings.UserFolder = User;
    for (int folder = 10; folder < 50; ++folder) AddFiles(Folder(folder), 3);
  }

  static std::string Folder(int number) { return std::string(User) + "\\F" + std::to_string(number); }

  // Runs the action once, as the build begins to list that folder.
  void WhenListing(int folder, std::function<void()> action) {
    os.files.listing = [pattern = Folder(folder) + "\\*.*", action = std::move(action),
                        done = false](const std::string& listed) mutable {
      if (listed != pattern || std::exchange(done, true)) return;
      action();
    };
  }

  bool Listed(int folder) const { return Lists(Folder(folder) + "\\f1000.txt"); }
  bool Lists(const std::string& path) const {
    for (const Entry& entry : form->Entries.All()) {
      if (entry.path == path) return true;
    }
    return false;
  }
};

// Bounded as a whole: no folder is listed once the build holds the most entries, and the entries
// of the folders listed are all there.
TEST_F(BuildCutTest, ABuildListsNoFolderPastTheMostEntries) {
  struct Entries : EntryBuildSink {
    void Found(const RootFolder&, Entry&, const FileStamp&) override { ++found; }
    std::size_t found = 0;
  } sink;
  EntryModel model(os, 50);
  model.Rebuild({RootFolder{RootKind::UserFolder, User, false}}, FileFilter(form->Settings.Display), sink);
  EXPECT_EQ(model.End(), BuildEnd::TooManyEntries);
  // The top's 40 folders, then 3 files each in F10 to F13, which reaches 50.
  EXPECT_EQ(model.Count(), 52u);
  EXPECT_EQ(sink.found, 52u);
  EXPECT_EQ(model.EntriesIn(model.TopOf(0)[3]).size(), 3u);
  EXPECT_TRUE(model.EntriesIn(model.TopOf(0)[4]).empty()) << "F14 is an entry, not listed";

  EntryModel roomy(os, 160);
  roomy.Rebuild({RootFolder{RootKind::UserFolder, User, false}}, FileFilter(form->Settings.Display), sink);
  EXPECT_EQ(roomy.End(), BuildEnd::Whole) << "160 entries: the last folder listed reaches the most";
  EXPECT_EQ(roomy.Count(), 160u);
}

TEST_F(BuildCutTest, ACloseThatComesDuringABuildStopsItAndTheCloseGoesOn) {
  WhenListing(20, [this] { os.app.PostClose(); });
  Rebuild();
  EXPECT_TRUE(Listed(20));
  EXPECT_FALSE(Listed(21)) << "no folder is listed once the close waits";
  EXPECT_EQ(form->Entries.TopOf(0).size(), 40u) << "every folder of the top is an entry";
  EXPECT_EQ(form->Entries.End(), BuildEnd::Closing);
  EXPECT_EQ(form->Menu.Count->Caption, text::CountMaximum) << "the count says the menu was cut";
  os.files.listing = nullptr;
  os.app.RunQueue();
  EXPECT_TRUE(os.app.quitRequested);
  EXPECT_TRUE(os.files.Exists(support::IniFile));
}

TEST_F(BuildCutTest, ACloseRefusedDuringABuildIsFollowedByAWholeBuild) {
  support::ShowReportedExceptions(os);
  os.files.AddFile(support::IniFile);
  os.files.SetReadOnly(support::IniFile);
  WhenListing(20, [this] { os.app.PostClose(); });
  Rebuild();
  os.files.listing = nullptr;
  os.app.RunQueue();
  EXPECT_FALSE(os.app.quitRequested);
  EXPECT_EQ(os.app.errorBoxes, std::vector<std::string>{FillIn(text::WriteError, support::IniFile)});
  EXPECT_FALSE(Listed(49));
  os.app.AdvanceTime(TFolderWatch::QuietTime);
  EXPECT_TRUE(Listed(49)) << "built again once the close was refused";
  EXPECT_EQ(form->Menu.Count->Caption, std::string(text::CountPrefix) + "160" + text::CountSuffix);
}

TEST_F(BuildCutTest, ABuildAskedForDuringABuildComesAfterIt) {
  const std::uint32_t before = form->Icons.Build();
  WhenListing(20, [this] { form->Build.Rebuild(User); });
  Rebuild();
  os.files.listing = nullptr;
  EXPECT_EQ(form->Icons.Build(), before + 1) << "one build, not one inside another";
  EXPECT_EQ(form->Entries.Count(), 160u);
  EXPECT_TRUE(Listed(49));
  os.app.AdvanceTime(TFolderWatch::QuietTime);
  EXPECT_EQ(form->Icons.Build(), before + 2) << "the build asked for meanwhile";
  EXPECT_EQ(form->Entries.Count(), 160u);
}

}  // namespace
}  // namespace kanpyon
