// The shell's context menu on the tray menu's entries: the item a user right-clicks maps back to
// its entry's full path through the menu (TPopupMenu::EntryPath), the menu's own items never.
#include <gtest/gtest.h>

#include <memory>

#include "app/MainForm.h"
#include "platform/testing/TestPlatform.h"

namespace kanpyon {
namespace {

const std::string Ini = "C:\\Program Files\\Kanpyon\\Kanpyon.INI";

class EntryMenuTest : public ::testing::Test {
 protected:
  EntryMenuTest() {
    os_.files.AddFile(Ini, "[System]\r\nPath=C:\\U\r\n[SelFile]\r\nWebFile=0\r\n");
    os_.files.AddFolder("C:\\Users\\guest\\Desktop");
    os_.files.AddFile("C:\\Users\\guest\\Desktop\\Memo.txt");
    os_.files.AddFile("C:\\U\\Tool.exe");
    os_.files.AddFile("C:\\U\\Sub\\Deep.lnk");
    os_.files.AddFolder("C:\\U\\Empty");
    form_ = std::make_unique<MainForm>(os_);
  }

  // Pops the tray menu up with a script, then lets the chosen click run.
  void Popup(testing::TestMenus::Script script) {
    os_.menus.Then(std::move(script));
    os_.PopupMenu(form_->Menu.Popup, {300, 400});
    os_.app.RunQueue();
  }

  testing::TestPlatform os_;
  std::unique_ptr<MainForm> form_;
};

TEST_F(EntryMenuTest, RightClickOnAnEntryShowsTheShellsMenuOfItsPathThenTheMenuCloses) {
  struct Case {
    std::vector<std::string> captions;
    std::string path;
    bool extended;
  };
  const Case cases[] = {
      {{"Tool.exe"}, "C:\\U\\Tool.exe", false},
      {{"Sub", "Deep"}, "C:\\U\\Sub\\Deep.lnk", true},  // a shortcut's caption lacks its extension
      {{"Sub"}, "C:\\U\\Sub", false},                    // a folder with a sub-menu is an entry too
      {{"Empty"}, "C:\\U\\Empty", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    os_.shell.contextMenus.clear();
    bool shown = false;
    Popup([&](testing::OpenMenu& menu) { shown = menu.RightClick(c.captions, {12, 34}, c.extended); });
    EXPECT_TRUE(shown);
    ASSERT_EQ(os_.shell.contextMenus.size(), 1u);
    EXPECT_EQ(os_.shell.contextMenus[0].path, c.path);
    EXPECT_EQ(os_.shell.contextMenus[0].at.x, 12);
    EXPECT_EQ(os_.shell.contextMenus[0].at.y, 34);
    EXPECT_EQ(os_.shell.contextMenus[0].extended, c.extended);
    // The verb ran instead: nothing was chosen, nothing opened.
    EXPECT_EQ(os_.menus.popups.back().chosen, nullptr);
    EXPECT_TRUE(os_.shell.opened.empty());
  }
}

TEST_F(EntryMenuTest, AShellMenuDismissedLeavesTheTrayMenuOpen) {
  os_.shell.chooseVerb = false;
  Popup([](testing::OpenMenu& menu) {
    menu.RightClick({"Tool.exe"});
    menu.Choose({"Tool.exe"});
  });
  EXPECT_EQ(os_.shell.contextMenus.size(), 1u);
  EXPECT_EQ(os_.shell.opened, std::vector<std::string>{"C:\\U\\Tool.exe"});
}

TEST_F(EntryMenuTest, OwnItemsGetNoShellMenuAndAreChosenAsBefore) {
  form_->Menu.IconMode->Click();
  Popup([&](testing::OpenMenu& menu) {
    EXPECT_FALSE(menu.RightClick({form_->Menu.Functions->Caption, form_->Menu.OpenMode->Caption}));
  });
  EXPECT_TRUE(os_.shell.contextMenus.empty());
  EXPECT_TRUE(form_->Menu.OpenMode->Checked);
}

TEST_F(EntryMenuTest, EveryEntryMapsToItsPathAndNoOwnItemToAny) {
  std::vector<const TMenuItem*> pending{&form_->Menu.Popup.Items()};
  int entries = 0;
  while (!pending.empty()) {
    const TMenuItem* level = pending.back();
    pending.pop_back();
    for (int i = 0; i < level->Count(); ++i) {
      const TMenuItem& item = level->Items(i);
      pending.push_back(&item);
      SCOPED_TRACE(item.Caption);
      const std::string path = form_->Menu.Popup.EntryPath(item);
      if (item.Entry) {
        ++entries;
        ASSERT_NE(form_->Entries.Find(item.Tag), nullptr);
        EXPECT_EQ(path, form_->Entries.Find(item.Tag)->path);
      } else {
        EXPECT_EQ(path, "");
      }
    }
  }
  EXPECT_EQ(entries, static_cast<int>(form_->Entries.Count()));
  // The count item carries a number in its Tag, and a stray item a key it does not own.
  EXPECT_EQ(form_->Menu.Popup.EntryPath(*form_->Menu.Count), "");
  TMenuItem stray("x", 0);
  EXPECT_EQ(form_->Menu.Popup.EntryPath(stray), "");
}

}  // namespace
}  // namespace kanpyon
