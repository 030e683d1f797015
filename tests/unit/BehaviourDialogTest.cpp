#include "settings/BehaviourDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/TestPlatform.h"
#include "settings/DisplaySettingsDialog.h"
#include "ui/FillIn.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

namespace mod = platform::hotkey;
using platform::HotKey;
using testing::TestPlatform;

constexpr HotKey CtrlAltK{mod::Control | mod::Alt, 'K'};
constexpr HotKey CtrlAltF{mod::Control | mod::Alt, 'F'};

const BehaviourValues Start{{"Ctrl+Alt+K", "", true}, false};

struct Dialog {
  explicit Dialog(const BehaviourValues& values = Start)
      : model(values, os, [this](const HotKey& hotKey) {
          for (const HotKey& held : heldElsewhere) {
            if (held == hotKey) return false;
          }
          return true;
        }) {}
  TestPlatform os;
  std::vector<HotKey> heldElsewhere;
  BehaviourDialog model;
};

TEST(BehaviourDialogTest, ShowsTheValuesItWasGiven) {
  Dialog d({{"ctrl + alt + k", "Win+F", false}, true});
  EXPECT_EQ(d.model.HotKeyOf(BehaviourHotKey::Menu), CtrlAltK);
  EXPECT_EQ(d.model.HotKeyOf(BehaviourHotKey::Search), (HotKey{mod::Win, 'F'}));
  EXPECT_TRUE(d.model.Checked(BehaviourCheck::StartWithWindows));
  EXPECT_FALSE(d.model.Checked(BehaviourCheck::WatchFolders));
  EXPECT_EQ(d.model.ModalResult, mrNone);
}

TEST(BehaviourDialogTest, AValueThatReadsAsNoHotKeyShowsNoneAndStaysUntilAnotherIsSet) {
  Dialog d({{"Hyper+K", "", true}, false});
  EXPECT_EQ(d.model.HotKeyOf(BehaviourHotKey::Menu), std::nullopt);
  d.model.ClickOK();
  EXPECT_EQ(d.model.Values().settings.menuHotKey, "Hyper+K");
}

TEST(BehaviourDialogTest, ATypedHotKeyIsTakenInTheFilesNotation) {
  Dialog d;
  d.model.EnterHotKey(BehaviourHotKey::Search, {mod::Shift | mod::Control, 0x74});
  d.model.EnterHotKey(BehaviourHotKey::Menu, {mod::Alt, 0x21});
  EXPECT_EQ(d.model.Values().settings.searchHotKey, "Ctrl+Shift+F5");
  EXPECT_EQ(d.model.Values().settings.menuHotKey, "Alt+PageUp");
  EXPECT_TRUE(d.os.dialogs.errors.empty());
}

TEST(BehaviourDialogTest, TheCombinationAlreadyShownKeepsItsSpelling) {
  Dialog d({{"ctrl + alt + k", "", true}, false});
  d.heldElsewhere = {CtrlAltK};  // what the program holds itself is asked of nobody
  d.model.EnterHotKey(BehaviourHotKey::Menu, CtrlAltK);
  EXPECT_EQ(d.model.Values().settings.menuHotKey, "ctrl + alt + k");
  EXPECT_TRUE(d.os.dialogs.errors.empty());
}

TEST(BehaviourDialogTest, ACombinationThatCannotBeUsedIsSaidAtOnceAndNotTaken) {
  struct Case {
    const char* name;
    BehaviourHotKey which;
    HotKey typed;
    std::string message;
  };
  const Case cases[] = {
      {"a letter without Ctrl, Alt or Win", BehaviourHotKey::Search, {mod::Shift, 'A'},
       FillIn(text::HotKeyNeedsModifier, "Shift+A")},
      {"a key the notation has no name for", BehaviourHotKey::Search, {mod::Control, 0x6A}, text::HotKeyUnnamed},
      {"F12, kept for the debugger", BehaviourHotKey::Menu, {mod::Control, 0x7B}, FillIn(text::HotKeyReserved, "Ctrl+F12")},
      {"the other hotkey's combination", BehaviourHotKey::Search, CtrlAltK, FillIn(text::HotKeySameTwice, "Ctrl+Alt+K")},
      {"one another program holds", BehaviourHotKey::Search, CtrlAltF, FillIn(text::HotKeyTaken, "Ctrl+Alt+F")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dialog d;
    d.heldElsewhere = {CtrlAltF};
    const BehaviourValues before = d.model.Values();
    d.model.EnterHotKey(c.which, c.typed);
    EXPECT_EQ(d.os.dialogs.errors, std::vector<std::string>{c.message});
    EXPECT_EQ(d.model.Values(), before);
  }
}

TEST(BehaviourDialogTest, NoneClearsAHotKeyAndTheChecksFollowTheClicks) {
  Dialog d;
  d.model.ClearHotKey(BehaviourHotKey::Menu);
  d.model.SetCheck(BehaviourCheck::StartWithWindows, true);
  d.model.SetCheck(BehaviourCheck::WatchFolders, false);
  EXPECT_EQ(d.model.HotKeyOf(BehaviourHotKey::Menu), std::nullopt);
  EXPECT_EQ(d.model.Values(), (BehaviourValues{{"", "", false}, true}));
  // The cleared combination is free for the other hotkey now.
  d.model.EnterHotKey(BehaviourHotKey::Search, CtrlAltK);
  EXPECT_EQ(d.model.Values().settings.searchHotKey, "Ctrl+Alt+K");
}

TEST(BehaviourDialogTest, OkAndCancelEndTheDialogThroughThePlatform) {
  struct Case {
    const char* name;
    void (BehaviourDialog::*button)();
    bool confirmed;
    int result;
  };
  const Case cases[] = {
      {"OK", &BehaviourDialog::ClickOK, true, mrOk},
      {"キャンセル, Esc or the close box", &BehaviourDialog::ClickCancel, false, mrCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dialog d;
    d.os.dialogs.behaviourScripts.push_back(
        {[](BehaviourDialog& dialog) { dialog.SetCheck(BehaviourCheck::WatchFolders, false); },
         [&](BehaviourDialog& dialog) {
           EXPECT_EQ(d.os.dialogs.open, 1);
           (dialog.*c.button)();
         }});
    EXPECT_EQ(d.model.ShowModal(), c.confirmed);
    EXPECT_EQ(d.model.ModalResult, c.result);
    EXPECT_EQ(d.os.dialogs.behaviourOpenings, 1);
    EXPECT_EQ(d.os.dialogs.open, 0);
  }
}

}  // namespace
}  // namespace kanpyon
