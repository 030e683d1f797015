// A started form with folders and settings chosen per test, and readers for what a menu build
// leaves behind.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "platform/testing/TestPlatform.h"
#include "tests/support/StartedForm.h"

namespace kanpyon {

class BuildTest : public support::StartedFormTest {
 protected:
  static constexpr const char* Fav = "C:\\Fav\\";
  static constexpr const char* Desk = "C:\\Desk\\";
  static constexpr const char* User = "C:\\User";

  // The form starts without a settings file and with empty folders, so its first build is empty;
  // each test then sets the folders and settings it needs and builds again.
  void SetUp() override {
    Start();
    form->Build.FavoritesFolder = Fav;
    form->Build.DesktopFolder = Desk;
    form->Settings.Display = DisplaySettings{};
    form->Settings.Display.AllFiles = true;
  }

  void Rebuild() { form->Build.Rebuild(User); }

  // Lets the icon loader fetch everything it has and the results arrive, as the message loop
  // would deliver them.
  void LoadIcons() {
    os.icons.Finish();
    os.app.RunQueue();
  }

  // Text files f1000.txt, f1001.txt, ... in the folder: their sorted order is the order made.
  void AddFiles(const std::string& folder, int count) {
    for (int i = 0; i < count; ++i) os.files.AddFile(folder + "\\f" + std::to_string(1000 + i) + ".txt");
  }

  // Removes a folder with everything in it, if it is there.
  void RemoveTree(const std::string& path) {
    if (os.files.Exists(path)) os.files.Remove(path);
  }

  MainForm& F() { return *form; }
  // Every entry of the last build, in the build's order.
  std::vector<Entry> Registry() {
    std::vector<Entry> entries;
    form->Entries.ForEach([&](const Entry& entry) { entries.push_back(entry); });
    return entries;
  }

  // The entries' paths in the build's order.
  std::vector<std::string> Paths() {
    std::vector<std::string> paths;
    for (const Entry& rec : Registry()) paths.push_back(rec.path);
    return paths;
  }

  // The entries' items at the top level, before the user folder's line.
  std::vector<TMenuItem*> TopDynamic() {
    std::vector<TMenuItem*> items;
    TMenuItem& top = form->Menu.Popup.Items();
    for (int i = 0; i < top.Count() && &top.Items(i) != form->Menu.UserFolderLine; ++i) items.push_back(&top.Items(i));
    return items;
  }

  // The level laid out as it shows when it opens on the test platform's monitor at 0, 0.
  TMenuItem& Shown(TMenuItem& level) {
    form->Menu.LayOutLevel(level, os.app.MonitorAt({0, 0}));
    return level;
  }
  // The dynamic items at the top level, and a sub-menu's items, as the menu shows them.
  std::vector<TMenuItem*> TopShown() {
    Shown(form->Menu.Popup.Items());
    return TopDynamic();
  }
  std::vector<TMenuItem*> ShownItems(TMenuItem& parent) { return SubItems(Shown(parent)); }

  static std::vector<std::string> Captions(const TMenuItem& parent) {
    std::vector<std::string> captions;
    for (int i = 0; i < parent.Count(); ++i) captions.push_back(parent.Items(i).Caption);
    return captions;
  }

  // Sizes of the columns that bar breaks cut the items into.
  static std::vector<int> Columns(const std::vector<TMenuItem*>& items) {
    std::vector<int> columns;
    for (const TMenuItem* item : items) {
      if (columns.empty() || item->Break == TMenuBreak::mbBarBreak) columns.push_back(0);
      ++columns.back();
    }
    return columns;
  }

  static std::vector<TMenuItem*> SubItems(const TMenuItem& parent) {
    std::vector<TMenuItem*> items;
    for (int i = 0; i < parent.Count(); ++i) items.push_back(&parent.Items(i));
    return items;
  }

  // The first entry of the last build at the given path, or null.
  const Entry* EntryAt(const std::string& path) {
    const Entry* found = nullptr;
    form->Entries.ForEach([&](const Entry& entry) {
      if (!found && entry.path == path) found = &entry;
    });
    return found;
  }

  // The entry an item stands for, or null.
  const Entry* EntryOf(const TMenuItem& item) { return item.Entry ? form->Entries.Find(item.Tag) : nullptr; }
};

}  // namespace kanpyon
