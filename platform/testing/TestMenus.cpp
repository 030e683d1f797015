#include "platform/testing/TestMenus.h"

#include <stdexcept>

#include "platform/testing/TestPlatform.h"
#include "ui/ImageList.h"

namespace kanpyon::testing {

namespace {

TMenuItem& VisibleItem(TMenuItem& level, const std::string& caption) {
  for (int i = 0; i < level.Count(); ++i) {
    TMenuItem& item = level.Items(i);
    if (item.Visible && !item.IsLine() && item.Caption == caption) return item;
  }
  throw std::logic_error("no visible menu item \"" + caption + "\"");
}

// Fills a level as the real menus do when it first opens (once laid out): the images of its
// visible items taken down.
void FillLevel(const TMenuItem& level, ShownLevel& shown) {
  for (int i = 0; i < level.Count(); ++i) {
    const TMenuItem& item = level.Items(i);
    if (item.Visible && !item.IsLine() && item.ImageIndex >= 0) shown.images.push_back(item.ImageIndex);
  }
}

// A level about to show is laid out for its monitor, after its separators are reduced, as the
// real menus do.
void LayOut(TPopupMenu& menu, TMenuItem& level, const platform::Monitor& monitor) {
  if (level.ReducesLines()) ReduceSeparators(level);
  if (menu.OnLayout) menu.OnLayout(level, monitor);
}

}  // namespace

std::vector<std::string> Shape(const TMenuItem& level) {
  std::vector<std::string> shape;
  for (int i = 0; i < level.Count(); ++i) {
    const TMenuItem& item = level.Items(i);
    if (item.Visible) shape.push_back(item.Caption);
  }
  return shape;
}

void OpenMenu::OpenItem(TMenuItem& item, const platform::Monitor& monitor) {
  if (closed_) throw std::logic_error("the menu has closed");
  if (!item.Visible || !item.Enabled || item.Count() == 0) {
    throw std::logic_error("\"" + item.Caption + "\" is not a sub-menu that can open");
  }
  LayOut(Menu(), item, monitor);
  record_.opened.push_back(&item);
  record_.openedOn.push_back(monitor);
  levels_.Open(&item, [&item](ShownLevel& shown) { FillLevel(item, shown); });
}

TMenuItem& OpenMenu::Open(const std::vector<std::string>& captions) { return OpenOn(record_.monitor, captions); }

TMenuItem& OpenMenu::OpenOn(const platform::Monitor& monitor, const std::vector<std::string>& captions) {
  TMenuItem* level = &Menu().Items();
  for (const std::string& caption : captions) {
    TMenuItem& item = VisibleItem(*level, caption);
    OpenItem(item, monitor);
    level = &item;
  }
  return *level;
}

void OpenMenu::ChooseItem(TMenuItem& item) {
  if (closed_) throw std::logic_error("the menu has closed");
  if (!item.Visible || item.IsLine()) throw std::logic_error("\"" + item.Caption + "\" cannot be chosen");
  if (item.Count() > 0) throw std::logic_error("\"" + item.Caption + "\" opens a sub-menu");
  closed_ = true;
  if (item.Enabled) record_.chosen = &item;
}

void OpenMenu::Choose(const std::vector<std::string>& captions) {
  if (captions.empty()) throw std::logic_error("no item to choose");
  TMenuItem& level = Open({captions.begin(), captions.end() - 1});
  ChooseItem(VisibleItem(level, captions.back()));
}

void OpenMenu::Choose(TMenuItem& item) {
  std::vector<TMenuItem*> above;
  TMenuItem* level = item.Parent();
  for (; level && level != &Menu().Items(); level = level->Parent()) above.insert(above.begin(), level);
  if (!level) throw std::logic_error("\"" + item.Caption + "\" is not in this menu");
  for (TMenuItem* sub_menu : above) OpenItem(*sub_menu, record_.monitor);
  ChooseItem(item);
}

bool OpenMenu::RightClick(const std::vector<std::string>& captions, platform::Point at, bool extended) {
  if (captions.empty()) throw std::logic_error("no item to click");
  TMenuItem& level = Open({captions.begin(), captions.end() - 1});
  TMenuItem& item = VisibleItem(level, captions.back());
  const std::string path = Menu().EntryPath ? Menu().EntryPath(item) : std::string();
  if (path.empty()) {
    ChooseItem(item);
    return false;
  }
  if (platform_.ShellContextMenu(path, at, extended)) closed_ = true;
  return true;
}

void TestMenus::ThenChoose(std::vector<std::string> captions) {
  Then([captions = std::move(captions)](OpenMenu& menu) { menu.Choose(captions); });
}

void TestMenus::ThenDismiss() {
  Then([](OpenMenu&) {});
}

void TestMenus::ThenWhileOpen(std::function<void()> hook) {
  Then([hook = std::move(hook)](OpenMenu&) { hook(); });
}

void TestPlatform::PopupMenu(TPopupMenu& menu, platform::Point at) {
  PopupRecord& record = menus.popups.emplace_back();
  record.menu = &menu;
  record.at = at;
  record.monitor = app.MonitorAt(at);
  record.look = platform::ChooseLook(menus.colours);
  LayOut(menu, menu.Items(), record.monitor);
  ShownLevels levels(menu.Images);
  levels.Open(&menu.Items(), [&menu](ShownLevel& shown) { FillLevel(menu.Items(), shown); });
  record.shape = Shape(menu.Items());

  TestMenus::Script script;
  if (!menus.scripts.empty()) {
    script = std::move(menus.scripts.front());
    menus.scripts.pop_front();
  }
  {
    // Open while the script runs, closed again however it ends.
    struct OpenCount {
      int& open;
      explicit OpenCount(int& o) : open(o) { ++open; }
      ~OpenCount() { --open; }
    } counting(menus.open);
    if (script) {
      OpenMenu open_menu(record, levels, *this);
      script(open_menu);
    }
  }
  if (!record.chosen) return;
  ++menus.clicksQueued;
  app.Post([this, chosen = TChosenItem(*record.chosen)] {
    --menus.clicksQueued;
    chosen.Click();
  });
}

int TestPlatform::MenuItemWidth(const std::string& caption, int imageWidth, int dpi) {
  menus.measured.push_back(caption);
  menus.measuredDpi.push_back(dpi);
  return static_cast<int>(caption.size()) * menus.charWidth + imageWidth + menus.itemMargins;
}

platform::MenuSpacing TestPlatform::PopupMenuSpacing(int) { return menus.spacing; }

bool TestPlatform::ModalUiShowing() { return menus.open > 0 || menus.clicksQueued > 0 || dialogs.open > 0; }

bool TestPlatform::ShellContextMenu(const std::string& path, platform::Point at, bool extended) {
  shell.contextMenus.push_back({path, at, extended});
  return shell.chooseVerb;
}

void TestPlatform::DragOut(const std::string& path) { shell.dragged.push_back(path); }

}  // namespace kanpyon::testing
