// Popup menus in the test platform: every popup is recorded, and a test scripts what the user
// does while a menu is open (open sub-menus, choose an item, dismiss, or anything else).
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/MenuLevels.h"
#include "platform/Platform.h"
#include "ui/MenuItem.h"

namespace kanpyon::testing {

// The visible shape of one menu level: the captions of its visible items in order, "-" for a
// visible separator.
std::vector<std::string> Shape(const TMenuItem& level);

// One popup as it happened.
struct PopupRecord {
  TPopupMenu* menu = nullptr;
  platform::Point at;
  platform::Monitor monitor;            // where the top level opened: its layout and images' scale
  platform::Look look = platform::Look::Light;  // how the whole menu was drawn
  std::vector<std::string> shape;       // the top level as it showed on opening
  std::vector<TMenuItem*> opened;       // the sub-menus opened, in order
  std::vector<platform::Monitor> openedOn;  // the monitor of each, in the same order
  TMenuItem* chosen = nullptr;          // null when the menu was dismissed
};

// What one level of an open popup shows: its image indices, in order.
struct ShownLevel {
  std::vector<int> images;
};
// The levels of one popup, filled as they open, as the real menus fill theirs.
using ShownLevels = platform::MenuLevels<const TMenuItem*, ShownLevel>;

// A menu while it is open, as the user sees it.
class OpenMenu {
 public:
  OpenMenu(PopupRecord& record, ShownLevels& levels, platform::Platform& platform)
      : record_(record), levels_(levels), platform_(platform) {}

  TPopupMenu& Menu() const { return *record_.menu; }
  platform::Point At() const { return record_.at; }

  // Opens the sub-menus along a path of captions, from the top level down; each is reduced the
  // first time it opens unless its item keeps its lines, and every opening hands the images it
  // shows to the image list. Returns the last one's item. A caption that is not
  // a visible, enabled sub-menu item at its level is a mistake of the test (std::logic_error).
  TMenuItem& Open(const std::vector<std::string>& captions);
  // The same with the sub-menus opening on another monitor (beside an item at its edge).
  TMenuItem& OpenOn(const platform::Monitor& monitor, const std::vector<std::string>& captions);
  // Chooses the item at the end of a caption path, opening the sub-menus before it. A disabled
  // item cannot be chosen: the menu closes with nothing chosen, as the user would give up.
  void Choose(const std::vector<std::string>& captions);
  // Chooses an item of the menu by itself, opening the sub-menus above it.
  void Choose(TMenuItem& item);
  // A right click on the item at the end of a caption path, as the real menus take it: an entry
  // shows the shell's context menu at the point, and the menu closes with nothing chosen once a
  // verb has run; the menu's own items are chosen as a left click chooses them. Returns whether
  // a context menu showed.
  bool RightClick(const std::vector<std::string>& captions, platform::Point at = {}, bool extended = false);

 private:
  void OpenItem(TMenuItem& item, const platform::Monitor& monitor);
  void ChooseItem(TMenuItem& item);

  PopupRecord& record_;
  ShownLevels& levels_;
  platform::Platform& platform_;
  bool closed_ = false;
};

struct TestMenus {
  using Script = std::function<void(OpenMenu&)>;

  // What the user does in the coming popups, one script each, in order. A popup with no script
  // left is dismissed. A script that chooses nothing dismisses the menu.
  std::deque<Script> scripts;
  // Every popup, in the order the menus opened (a deque: a record stays put while a popup
  // opened from inside a script is added).
  std::deque<PopupRecord> popups;
  // Menus open right now. The chosen item's Click is posted to the message loop (TestApp's
  // queue) when its menu closes.
  int open = 0;
  int clicksQueued = 0;  // chosen items whose clicks wait in the queue

  // How wide items are drawn: every caption byte is charWidth pixels wide at any dpi, and an
  // item adds its image and itemMargins to its caption. Every caption measured is recorded.
  int charWidth = 6;
  int itemMargins = 33;
  platform::MenuSpacing spacing{4, 6};
  std::vector<std::string> measured;
  std::vector<int> measuredDpi;  // the dpi each caption was measured at
  // Windows' colour settings, which give each popup its look.
  platform::ColourSettings colours;

  void Then(Script script) { scripts.push_back(std::move(script)); }
  void ThenChoose(std::vector<std::string> captions);
  void ThenDismiss();
  // Runs code while the next menu is open, then dismisses it.
  void ThenWhileOpen(std::function<void()> hook);
};

}  // namespace kanpyon::testing
