// The fixed tray menu's visible shapes, as the menu shows them when it opens, before the first
// build and after builds with each combination of the Favorites and Desktop flags.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "platform/testing/TestPlatform.h"
#include "tests/support/StartedForm.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

using Captions = std::vector<std::string>;
using testing::Shape;

struct Form {
  testing::TestPlatform platform;
  std::unique_ptr<MainForm> form;

  // Without a desktop folder the start-up ends before the first build: the stored menu stays.
  Form() {
    platform.app.desktopFolder.reset();
    form = std::make_unique<MainForm>(platform);
  }

  // What a build does to the fixed menu: the two sections shown by their flags, the previous
  // user entries gone and new ones (Tag 0 and up) at the top.
  void Build(bool web, bool disk, int userEntries) {
    TMenuItem& top = form->Menu.Popup.Items();
    for (int i = top.Count() - 1; i >= 0; --i) {
      if (top.Items(i).Tag >= 0) top.Delete(i);
    }
    form->Menu.Favorites->Visible = web;
    form->Menu.FavoritesLine->Visible = web;
    form->Menu.Desktop->Visible = disk;
    form->Menu.DesktopLine->Visible = disk;
    for (int i = 0; i < userEntries; ++i) {
      top.Insert(i, std::make_unique<TMenuItem>("user" + std::to_string(i), i));
    }
  }

  // The top level as the menu shows it when it pops up.
  Captions Open() {
    platform.PopupMenu(form->Menu.Popup, {});
    return platform.menus.popups.back().shape;
  }
};

Captions Join(std::initializer_list<Captions> parts) {
  Captions all;
  for (const Captions& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const Captions Fixed = {text::MenuSettings, text::Functions, text::Information, "-", text::Exit};

TEST(FixedMenuTest, BeforeTheFirstBuildTheFavoritesShowAndTheDesktopDoesNot) {
  Form f;
  EXPECT_EQ(f.form->Menu.Count->Caption, text::CountInitial);
  EXPECT_FALSE(f.form->Menu.Desktop->Visible);
  EXPECT_FALSE(f.form->Menu.DesktopLine->Visible);
  EXPECT_EQ(f.Open(), Join({{text::Favorites, "-"}, Fixed}));
  // Which separator shows is the reduction's business; the Desktop item stays hidden.
  EXPECT_FALSE(f.form->Menu.Desktop->Visible);
}

struct Case {
  bool web;
  bool disk;
  int users;
  Captions shape;
};

const std::vector<Case>& Cases() {
  const Captions web = {text::Favorites, "-"};
  const Captions disk = {text::Desktop, "-"};
  const Captions users = {"user0", "user1", "-"};
  static const std::vector<Case> cases = {
      {true, true, 0, Join({web, disk, Fixed})},
      {true, false, 0, Join({web, Fixed})},
      {false, true, 0, Join({disk, Fixed})},
      {false, false, 0, Fixed},
      {true, true, 2, Join({users, web, disk, Fixed})},
      {true, false, 2, Join({users, web, Fixed})},
      {false, true, 2, Join({users, disk, Fixed})},
      {false, false, 2, Join({users, Fixed})},
  };
  return cases;
}

std::string Name(const Case& c) {
  return std::string("WebFile ") + (c.web ? "on" : "off") + ", DiskFile " + (c.disk ? "on" : "off") + ", " +
         std::to_string(c.users) + " user entries";
}

TEST(FixedMenuTest, EachBuildShowsOneSeparatorBetweenShownGroupsAndNoneAtTheEnds) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(Name(c));
    Form f;
    f.Build(c.web, c.disk, c.users);
    EXPECT_EQ(f.Open(), c.shape);
  }
}

TEST(FixedMenuTest, TheShapeFollowsEachBuildWhateverTheMenuShowedBefore) {
  // One form through every build in turn, forwards and backwards, opening the menu before and
  // after each: what an earlier opening hid must not stay hidden.
  Form f;
  EXPECT_EQ(f.Open(), Join({{text::Favorites, "-"}, Fixed}));
  std::vector<const Case*> order;
  for (const Case& c : Cases()) order.push_back(&c);
  for (auto it = Cases().rbegin(); it != Cases().rend(); ++it) order.push_back(&*it);
  for (std::size_t i = 0; i < Cases().size(); i += 2) order.push_back(&Cases()[Cases().size() - 1 - i]);
  for (const Case* c : order) {
    SCOPED_TRACE(Name(*c));
    f.Build(c->web, c->disk, c->users);
    EXPECT_EQ(f.Open(), c->shape);
    EXPECT_EQ(f.Open(), c->shape) << "opened again";
  }
}

TEST(FixedMenuTest, WithUserEntriesAndOnlyTheDesktopOneSeparatorStandsOnEachSideOfIt) {
  Form f;
  f.Build(false, true, 3);
  EXPECT_EQ(f.Open(), Join({{"user0", "user1", "user2", "-", text::Desktop, "-"}, Fixed}));
}

TEST(FixedMenuTest, TheSubMenusShowTheirItemsAndOnlyTheInformationKeepsItsLines) {
  Form f;
  EXPECT_EQ(Shape(*f.form->Menu.MenuSettings),
            (Captions{text::SelectFiles, text::UpdateMenu, "-", text::ChooseFolder, text::RemoveFolder, "-",
                      text::AddFolder, text::RemoveAddedFolder, "-", text::Behaviour, text::StartWithWindows}));
  EXPECT_EQ(Shape(*f.form->Menu.Functions), (Captions{text::OpenMode, text::IconMode, text::IconSheet}));
  EXPECT_EQ(Shape(*f.form->Menu.Information), (Captions{text::Version, text::Author, text::Date, text::CountInitial}));
  EXPECT_TRUE(f.form->Menu.MenuSettings->ReducesLines());
  EXPECT_TRUE(f.form->Menu.Functions->ReducesLines());
  EXPECT_FALSE(f.form->Menu.Information->ReducesLines());
  EXPECT_TRUE(f.form->Menu.Popup.Items().ReducesLines());
  // Opening the menu settings keeps the separators between its groups.
  f.platform.menus.Then([](testing::OpenMenu& menu) { menu.Open({text::MenuSettings}); });
  f.Open();
  EXPECT_EQ(Shape(*f.form->Menu.MenuSettings),
            (Captions{text::SelectFiles, text::UpdateMenu, "-", text::ChooseFolder, text::RemoveFolder, "-",
                      text::AddFolder, text::RemoveAddedFolder, "-", text::Behaviour, text::StartWithWindows}));
}

TEST(FixedMenuTest, TheModeItemsShowACheckAndNoImage) {
  Form f;
  EXPECT_TRUE(f.form->Menu.OpenMode->Checked);
  EXPECT_FALSE(f.form->Menu.IconMode->Checked);
  EXPECT_EQ(f.form->Menu.OpenMode->ImageIndex, -1);
  EXPECT_EQ(f.form->Menu.IconMode->ImageIndex, -1);
}

TEST(FixedMenuTest, TheStartUpBuildGivesTheSameShapesFromTheSettings) {
  // The real first build, from a settings file, with two user entries when the user folder is
  // set: the shape must be the one the flags call for.
  for (const Case& c : Cases()) {
    SCOPED_TRACE(Name(c));
    testing::TestPlatform platform;
    support::Furnish(platform);
    platform.files.AddFile("C:\\Users\\guest\\Favorites\\Home.url");
    platform.files.AddFile("C:\\Users\\guest\\Desktop\\memo.txt");
    platform.files.AddFolder("C:\\U");
    platform.files.AddFile("C:\\U\\user0");
    platform.files.AddFile("C:\\U\\user1");
    platform.files.AddFile(support::IniFile,
                           std::string("[System]\r\nPath=") + (c.users ? "C:\\U\\" : "") +
                               "\r\n[SelFile]\r\nAllFiles=1\r\nWebFile=" + (c.web ? "1" : "0") +
                               "\r\nDiskFile=" + (c.disk ? "1" : "0") + "\r\n");
    MainForm form(platform);
    platform.PopupMenu(form.Menu.Popup, {});
    EXPECT_EQ(platform.menus.popups.back().shape, c.shape);
  }
}

// Everything a command could change: the whole menu tree (its items by address, so a rebuild
// shows), the form's state, the settings file, and every call to the system.
std::string Observe(const testing::TestPlatform& p, const MainForm& form) {
  std::ostringstream seen;
  const std::function<void(const TMenuItem&, int)> walk = [&](const TMenuItem& item, int depth) {
    seen << std::string(static_cast<std::size_t>(depth), ' ') << &item << ' ' << item.Caption << ' ' << item.Tag << ' '
         << item.Visible << item.Enabled << item.Checked << ' ' << item.ImageIndex << '\n';
    for (int i = 0; i < item.Count(); ++i) walk(item.Items(i), depth + 1);
  };
  walk(form.Menu.Popup.Items(), 0);
  seen << "user " << form.Settings.UserFolder << " entries " << form.Entries.Count() << " images "
       << form.Menu.Images.Count() << '\n';
  for (const std::string& call : p.app.calls) seen << "call " << call << '\n';
  for (const std::string& box : p.app.errorBoxes) seen << "box " << box << '\n';
  for (const std::string& path : p.shell.opened) seen << "opened " << path << '\n';
  seen << "quit " << p.app.quitRequested << " writes " << p.files.replaceAttempts.size() << " clipboard "
       << p.shell.clipboardWrites << " dialogs " << p.dialogs.openings << " browsers " << p.dialogs.browserTitles.size()
       << " tray " << p.tray.calls.size() << " popups open " << p.menus.open << '\n';
  return seen.str();
}

TEST(FixedMenuTest, ChoosingAnInformationItemOnlyClosesTheMenu) {
  for (TMenuItem* TrayMenu::*item : {&TrayMenu::Version, &TrayMenu::Author, &TrayMenu::Date, &TrayMenu::Count}) {
    testing::TestPlatform p;
    p.files.AddFile("C:\\Users\\guest\\Favorites\\Home.url");
    p.files.AddFile("C:\\Users\\guest\\Desktop\\memo.txt");
    p.files.AddFile("C:\\U\\user0");
    p.files.AddFile(support::IniFile, "[System]\r\nPath=C:\\U\\\r\n");
    MainForm form(p);
    TMenuItem& chosen = *(form.Menu.*item);
    SCOPED_TRACE(chosen.Name);
    // Opened once before, so the separators stand as any opening leaves them.
    p.menus.ThenDismiss();
    p.PopupMenu(form.Menu.Popup, {});
    const std::string before = Observe(p, form);
    const DisplaySettings settings = form.Settings.Display;

    p.menus.Then([&chosen](testing::OpenMenu& menu) { menu.Choose(chosen); });
    p.PopupMenu(form.Menu.Popup, {});
    ASSERT_EQ(p.menus.popups.back().chosen, &chosen);
    // The click was posted; delivering it is what the test is about.
    ASSERT_EQ(p.app.queue.size(), 1u);
    p.app.RunQueue();
    EXPECT_TRUE(p.app.queue.empty());
    EXPECT_EQ(Observe(p, form), before);
    EXPECT_EQ(form.Settings.Display, settings);
  }
}

}  // namespace
}  // namespace kanpyon
