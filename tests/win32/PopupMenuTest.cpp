// Real popup menus under TrackPopupMenuEx, driven by keys posted from a timer while they are open.
#include <windows.h>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/win32/Win32Platform.h"
#include "ui/ImageList.h"
#include "ui/MenuItem.h"

namespace kanpyon::win32 {
namespace {

std::deque<WPARAM> keys;  // what the user presses, one key a timer tick
HWND foregroundWhileOpen = nullptr;

HWND MenuWindow() {
  for (HWND window = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); window;
       window = FindWindowExW(nullptr, window, L"#32768", nullptr)) {
    if (IsWindowVisible(window)) return window;
  }
  return nullptr;
}

void CALLBACK Press(HWND, UINT, UINT_PTR, DWORD) {
  HWND menu = MenuWindow();
  if (!menu || keys.empty()) return;
  foregroundWhileOpen = GetForegroundWindow();
  PostMessageW(menu, WM_KEYDOWN, keys.front(), 0);
  keys.pop_front();
}

// Presses the keys into the next popup.
class Keys {
 public:
  explicit Keys(std::initializer_list<WPARAM> pressed) : timer_(SetTimer(nullptr, 0, 20, Press)) {
    keys.assign(pressed);
  }
  ~Keys() {
    KillTimer(nullptr, timer_);
    keys.clear();
  }

 private:
  UINT_PTR timer_;
};

// The message loop's part: dispatches what is pending, the posted clicks among it.
void DeliverPosted() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

struct Fixture {
  Win32Platform platform;
  TImageList images{nullptr, 18, 18};
  TPopupMenu menu;
  std::vector<std::string> clicks;
  bool menu_shown_at_click = true;

  Fixture() {
    menu.Images = &images;
    images.Add(Pixels(18, 18, 0xFF3060C0));
  }
  TMenuItem& Add(TMenuItem& level, const std::string& caption) {
    TMenuItem& item = level.Add(std::make_unique<TMenuItem>(caption));
    item.ImageIndex = 0;
    item.OnClick = [this](TMenuItem& sender) {
      menu_shown_at_click = MenuWindow() != nullptr;
      clicks.push_back(sender.Caption);
    };
    return item;
  }
};

TEST(PopupMenuTest, TheChosenItemsClickRunsAfterTheMenuHasClosed) {
  Fixture f;
  f.Add(f.menu.Items(), "a");
  f.Add(f.menu.Items(), "-");
  f.Add(f.menu.Items(), "b");
  Keys keys{VK_DOWN, VK_DOWN, VK_RETURN};
  f.platform.PopupMenu(f.menu, {100, 100});
  EXPECT_TRUE(f.clicks.empty()) << "the click waits for the message loop";
  DeliverPosted();
  EXPECT_EQ(f.clicks, (std::vector<std::string>{"b"}));
  EXPECT_FALSE(f.menu_shown_at_click);
}

// A tray menu closes on a click elsewhere only while its owner is the foreground window, and
// the WM_NULL posted to the owner after it lets the next click on the icon open it again.
TEST(PopupMenuTest, TheOwnerIsTheForegroundWindowWhileTheMenuIsOpenAndGetsAWmNullAfterIt) {
  Fixture f;
  f.Add(f.menu.Items(), "a");
  // Some other window is in front when the tray icon is clicked.
  const HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  SetForegroundWindow(other);
  ASSERT_EQ(GetForegroundWindow(), other);
  DeliverPosted();
  foregroundWhileOpen = nullptr;
  {
    Keys keys{VK_ESCAPE};
    f.platform.PopupMenu(f.menu, {100, 100});
  }
  const HWND owner = FindWindowW(L"KanpyonMenuOwner", nullptr);
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(foregroundWhileOpen, owner);
  std::vector<UINT> toOwner;
  MSG message;
  while (PeekMessageW(&message, owner, 0, 0, PM_REMOVE)) toOwner.push_back(message.message);
  EXPECT_EQ(toOwner, std::vector<UINT>{WM_NULL});
  DestroyWindow(other);
}

TEST(PopupMenuTest, EscapeChoosesNothing) {
  Fixture f;
  f.Add(f.menu.Items(), "a");
  Keys keys{VK_DOWN, VK_ESCAPE};
  f.platform.PopupMenu(f.menu, {100, 100});
  DeliverPosted();
  EXPECT_TRUE(f.clicks.empty());
}

TEST(PopupMenuTest, ASubMenuIsFilledAndReducedWhenItOpens) {
  Fixture f;
  TMenuItem& folder = f.Add(f.menu.Items(), "folder");
  for (const char* caption : {"-", "x", "-", "y"}) f.Add(folder, caption);
  Keys keys{VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN};
  f.platform.PopupMenu(f.menu, {100, 100});
  DeliverPosted();
  EXPECT_EQ(f.clicks, (std::vector<std::string>{"y"}));
  EXPECT_FALSE(folder.Items(0).Visible);
}

TEST(PopupMenuTest, AFailureWhileASubMenuOpensClosesTheMenuAndReachesTheCaller) {
  Fixture f;
  const int broken = f.images.AddDeferred([]() -> Pixels { throw std::runtime_error("no picture"); });
  TMenuItem& folder = f.Add(f.menu.Items(), "folder");
  f.Add(folder, "x").ImageIndex = broken;
  Keys keys{VK_DOWN, VK_RIGHT, VK_ESCAPE, VK_ESCAPE};
  EXPECT_THROW(f.platform.PopupMenu(f.menu, {100, 100}), std::runtime_error);
  EXPECT_EQ(MenuWindow(), nullptr);
  EXPECT_TRUE(f.clicks.empty());
}

TEST(PopupMenuTest, AnExceptionFromTheClickReachesTheExceptionHandler) {
  Fixture f;
  std::vector<std::string> handled;
  f.platform.SetExceptionHandler([&](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::runtime_error& e) {
      handled.push_back(e.what());
    }
  });
  f.Add(f.menu.Items(), "a").OnClick = [](TMenuItem&) { throw std::runtime_error("from the click"); };
  Keys keys{VK_DOWN, VK_RETURN};
  EXPECT_NO_THROW(f.platform.PopupMenu(f.menu, {100, 100}));
  DeliverPosted();
  EXPECT_EQ(handled, (std::vector<std::string>{"from the click"}));
}

TEST(PopupMenuTest, AChosenItemGoneBeforeItsClickIsDeliveredIsNotClicked) {
  Fixture f;
  f.Add(f.menu.Items(), "a");
  f.Add(f.menu.Items(), "b");
  Keys keys{VK_DOWN, VK_DOWN, VK_RETURN};
  f.platform.PopupMenu(f.menu, {100, 100});
  // A rebuild that ran first took the chosen item away.
  f.menu.Items().Delete(1);
  DeliverPosted();
  EXPECT_TRUE(f.clicks.empty());
}

}  // namespace
}  // namespace kanpyon::win32
