// Real popup menus under TrackPopupMenuEx, driven by keys posted from a timer while they are open.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/WindowMessages.h"
#include "platform/win32/Handle.h"
#include "platform/win32/HiddenWindow.h"
#include "platform/win32/MenuBitmaps_win.h"
#include "platform/win32/MenuRenderer_win.h"
#include "platform/win32/Monitor_win.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"
#include "tests/support/ReportedExceptions.h"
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

// What a script does while the next popup is open: one step a timer tick, each step repeated
// until it says it is done.
std::deque<std::function<bool()>> steps;

void CALLBACK Step(HWND, UINT, UINT_PTR, DWORD) {
  if (!steps.empty() && steps.front()()) steps.pop_front();
}

class Script {
 public:
  explicit Script(std::initializer_list<std::function<bool()>> script) : timer_(SetTimer(nullptr, 0, 20, Step)) {
    steps.assign(script);
  }
  ~Script() {
    KillTimer(nullptr, timer_);
    steps.clear();
  }

 private:
  UINT_PTR timer_;
};

std::vector<HWND> MenuWindows() {
  std::vector<HWND> windows;
  for (HWND window = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); window;
       window = FindWindowExW(nullptr, window, L"#32768", nullptr)) {
    if (IsWindowVisible(window)) windows.push_back(window);
  }
  return windows;
}

// A key for the open menu, as the user presses it; false while no menu shows.
bool PostToMenu(WPARAM key) {
  const std::vector<HWND> menus = MenuWindows();
  if (menus.empty()) return false;
  PostMessageW(menus.front(), WM_KEYDOWN, key, 0);
  return true;
}

// A step of a script that presses the key in the open menu.
auto Pressing(WPARAM key) {
  return [key] { return PostToMenu(key); };
}

// A left click at the screen's far corner, away from the menu (which opened at 100, 100).
bool ClickOutsideTheMenu() {
  const std::vector<HWND> menus = MenuWindows();
  if (menus.empty()) return false;
  POINT corner{GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2};
  ScreenToClient(menus.front(), &corner);
  const LPARAM at = MAKELPARAM(corner.x, corner.y);
  PostMessageW(menus.front(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(menus.front(), WM_LBUTTONUP, 0, at);
  return true;
}

// How many pixels of the window's area (client coordinates) show the colour (0x00RRGGBB), read
// back from its DC.
int PixelsIn(HWND window, const RECT& area, std::uint32_t rgb) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return 0;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(info.bmiHeader), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const BitmapHandle copy(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  const MemoryDc memory(CreateCompatibleDC(nullptr));
  const HDC dc = GetDC(window);
  {
    const Selection selected(memory.Get(), copy.Get());
    BitBlt(memory.Get(), 0, 0, width, height, dc, area.left, area.top, SRCCOPY);
    GdiFlush();
  }
  ReleaseDC(window, dc);
  int count = 0;
  const auto* pixel = static_cast<const std::uint32_t*>(bits);
  for (int i = 0; i < width * height; ++i) count += (pixel[i] & 0xFFFFFF) == rgb;
  return count;
}

int PixelsOf(HWND window, std::uint32_t rgb) {
  RECT client{};
  GetClientRect(window, &client);
  return PixelsIn(window, client, rgb);
}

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

// The position highlighted in the open menu; -1 for none.
int Highlighted() {
  const HWND window = MenuWindow();
  const auto menu = window ? reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0)) : nullptr;
  for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
    if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_HILITE) return i;
  }
  return -1;
}

// A letter typed in the open menu, as the keyboard's translation leaves it in the queue.
std::function<bool()> Type(wchar_t letter) {
  return [letter] {
    const HWND menu = MenuWindow();
    if (menu) PostMessageW(menu, WM_CHAR, letter, 0);
    return menu != nullptr;
  };
}

// Waits for the position to be highlighted, at most about two seconds, so a failure ends.
std::function<bool()> UntilHighlighted(int position) {
  return [position, ticks = 0]() mutable { return Highlighted() == position || ++ticks > 100; };
}

TEST(PopupMenuTest, TypedLettersSelectTheEntryTheyStartAndReturnChoosesIt) {
  // Windows selects on WM_MENUCHAR's MNC_SELECT; Wine ignores that answer, and the menu moves
  // the selection itself with arrow keys. Either way the entry is selected, not chosen.
  // https://learn.microsoft.com/windows/win32/menurc/wm-menuchar
  Fixture f;
  for (const char* caption : {"apple", "-", "banana", "blue", "berry"}) {
    f.Add(f.menu.Items(), caption).Entry = std::string(caption) != "-" && std::string(caption) != "blue";
  }
  {
    Script script{Type(L'b'), UntilHighlighted(2), Type(L'e'), UntilHighlighted(4),
                  [] {
                    EXPECT_EQ(Highlighted(), 4) << "the own item \"blue\" is passed over";
                    PostMessageW(MenuWindow(), WM_KEYDOWN, VK_RETURN, 0);
                    return true;
                  }};
    f.platform.PopupMenu(f.menu, {100, 100});
  }
  DeliverPosted();
  EXPECT_EQ(f.clicks, (std::vector<std::string>{"berry"}));
}

// A character outside the Basic Multilingual Plane comes as two WM_CHARs, a surrogate pair; the
// pair is one character to look for, and half of one alone is dropped.
// https://learn.microsoft.com/windows/win32/intl/surrogates-and-supplementary-characters
TEST(PopupMenuTest, ACharacterTypedAsASurrogatePairSelectsTheEntryItStarts) {
  struct Case {
    const char* name;
    std::wstring typed;  // each UTF-16 unit a WM_CHAR
    int selects;
  };
  const std::wstring smile = L"\U0001F600", grin = L"\U0001F601";  // one high surrogate, two low ones
  for (const Case& c : {Case{"a pair", grin, 3}, Case{"the other pair", smile, 2},
                        Case{"a high half alone, then a letter", std::wstring{smile[0], L'b'}, 1},
                        Case{"a low half alone, then a letter", std::wstring{smile[1], L'a'}, 0}}) {
    SCOPED_TRACE(c.name);
    Fixture f;
    for (const std::wstring& caption : {std::wstring(L"apple"), std::wstring(L"banana"), smile + L"smile",
                                        grin + L"grin"}) {
      f.Add(f.menu.Items(), Narrow(caption)).Entry = true;
    }
    int selected = -1;
    {
      Script script{[&, at = std::size_t{0}]() mutable {
                      if (!MenuWindow()) return false;
                      PostMessageW(MenuWindow(), WM_CHAR, c.typed[at], 0);
                      return ++at == c.typed.size();
                    },
                    UntilHighlighted(c.selects),
                    [&] {
                      selected = Highlighted();
                      PostMessageW(MenuWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
                      return true;
                    }};
      f.platform.PopupMenu(f.menu, {100, 100});
    }
    DeliverPosted();
    EXPECT_EQ(selected, c.selects);
    EXPECT_TRUE(f.clicks.empty());
  }
}

// Holds Shift down in the thread's keyboard state, as GetKeyState reads it, while it lives.
class ShiftHeld {
 public:
  ShiftHeld() {
    GetKeyboardState(before_);
    BYTE held[256];
    std::copy(std::begin(before_), std::end(before_), held);
    held[VK_SHIFT] = held[VK_LSHIFT] = 0x80;
    SetKeyboardState(held);
  }
  ~ShiftHeld() { SetKeyboardState(before_); }
  ShiftHeld(const ShiftHeld&) = delete;
  ShiftHeld& operator=(const ShiftHeld&) = delete;

 private:
  BYTE before_[256] = {};
};

// The Apps key comes as WM_KEYDOWN; F10 always as WM_SYSKEYDOWN, since alone it opens a menu bar.
// https://learn.microsoft.com/windows/win32/inputdev/wm-syskeydown
TEST(PopupMenuTest, TheShellMenuKeysOnAnEntryShowTheShellsMenuOfItsFileAndNotOnAnOwnItem) {
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  const std::wstring file = std::wstring(folder) + L"apps key.txt";
  CloseHandle(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  struct Case {
    const char* name;
    UINT message;
    WPARAM key;
    bool shift;
    // F10 on one of the menu's own items closes the menu, as it always has.
    bool triedOnOwnItem;
  };
  for (const Case& c : {Case{"the Apps key", WM_KEYDOWN, VK_APPS, false, true},
                        Case{"Shift+F10", WM_SYSKEYDOWN, VK_F10, true, false}}) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.Add(f.menu.Items(), "own item");
    f.Add(f.menu.Items(), "entry").Entry = true;
    const std::string path = Narrow(file);
    f.menu.EntryPath = [&path](const TMenuItem& item) { return item.Entry ? path : std::string(); };
    std::size_t mostMenus = 0;
    std::size_t menusOnOwnItem = 0;
    {
      std::unique_ptr<ShiftHeld> shift;
      const auto shellMenuKey = [&] {
        if (c.shift && !shift) shift = std::make_unique<ShiftHeld>();
        PostMessageW(MenuWindow(), c.message, c.key, 0);
        return true;
      };
      const auto down = [&] {
        shift.reset();
        PostMessageW(MenuWindow(), WM_KEYDOWN, VK_DOWN, 0);
        return true;
      };
      const auto onOwnItem = [&] { return c.triedOnOwnItem ? shellMenuKey() : true; };
      Script script{down, UntilHighlighted(0), onOwnItem,
                    [&, ticks = 0]() mutable {
                      menusOnOwnItem = MenuWindows().size();
                      return ++ticks > 10;
                    },
                    down, UntilHighlighted(1), shellMenuKey,
                    [&, ticks = 0]() mutable {
                      mostMenus = std::max(mostMenus, MenuWindows().size());
                      return mostMenus > 1 || ++ticks > 100;
                    },
                    // Escape until every menu has closed (Wine ends both with the first).
                    [&] {
                      shift.reset();
                      const auto open = MenuWindows();
                      if (!open.empty()) PostMessageW(open.front(), WM_KEYDOWN, VK_ESCAPE, 0);
                      return open.empty();
                    }};
      f.platform.PopupMenu(f.menu, {100, 100});
    }
    DeliverPosted();
    EXPECT_EQ(menusOnOwnItem, 1u) << "the menu's own item has no shell menu";
    EXPECT_EQ(mostMenus, 2u) << "the shell's menu of the entry opened inside the tray menu";
    EXPECT_TRUE(f.clicks.empty());
  }
  DeleteFileW(file.c_str());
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
  const int pending = f.images.AddPending();
  f.images.OnWanted = [](const std::vector<int>&) { throw std::runtime_error("no picture"); };
  TMenuItem& folder = f.Add(f.menu.Items(), "folder");
  f.Add(folder, "x").ImageIndex = pending;
  Keys keys{VK_DOWN, VK_RIGHT, VK_ESCAPE, VK_ESCAPE};
  EXPECT_THROW(f.platform.PopupMenu(f.menu, {100, 100}), std::runtime_error);
  EXPECT_EQ(MenuWindow(), nullptr);
  EXPECT_TRUE(f.clicks.empty());
}

TEST(PopupMenuTest, AnExceptionFromTheClickReachesTheExceptionHandler) {
  Fixture f;
  support::ReportedExceptions handled(f.platform);
  f.Add(f.menu.Items(), "a").OnClick = [](TMenuItem&) { throw std::runtime_error("from the click"); };
  Keys keys{VK_DOWN, VK_RETURN};
  EXPECT_NO_THROW(f.platform.PopupMenu(f.menu, {100, 100}));
  DeliverPosted();
  EXPECT_EQ(handled.messages, (std::vector<std::string>{"from the click"}));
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

TEST(PopupMenuTest, APictureThatComesWhileASubMenuIsOpenReplacesItsBlankCellInPlace) {
  Fixture f;
  constexpr std::uint32_t Green = 0x00C000;
  const int later = f.images.AddPending();
  TMenuItem& folder = f.Add(f.menu.Items(), "folder");
  f.Add(folder, "first").ImageIndex = later;
  f.Add(folder, "second");
  HWND shown = nullptr;
  int blank = -1, drawn = -1, waited = 0;
  Script script{
      Pressing(VK_DOWN),
      Pressing(VK_RIGHT),
      [&] {
        if (MenuWindows().size() < 2) return false;
        shown = MenuWindows().front();  // the sub-menu, above the top level
        blank = PixelsOf(shown, Green);
        f.images.Fill(later, Pixels(16, 16, 0xFF000000 | Green));
        return true;
      },
      [&] {
        drawn = PixelsOf(shown, Green);
        return drawn >= 16 * 16 || ++waited > 50;
      },
      [&] { return IsWindowVisible(shown) && PostToMenu(VK_ESCAPE); },
      Pressing(VK_ESCAPE),
  };
  f.platform.PopupMenu(f.menu, {100, 100});
  EXPECT_EQ(blank, 0) << "the item waited with a blank cell";
  EXPECT_EQ(drawn, 16 * 16) << "the picture was drawn where the cell was";
  EXPECT_LE(waited, 50);
  EXPECT_EQ(MenuWindow(), nullptr);
  EXPECT_FALSE(f.images.OnFilled) << "the menu's redraw hook went with the menu";
}

// An owner of a renderer of the test's own. With `buffered` it has each image drawn into a buffer
// of its own, as a menu painted through a buffer would, so that no window is behind the DC the
// renderer draws into.
MenuRenderer* owned = nullptr;
bool buffered = false;

LRESULT CALLBACK TestOwner(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (owned && message == WM_INITMENUPOPUP) {
    owned->Opening(reinterpret_cast<HMENU>(wparam));
    return 0;
  }
  if (owned && message == WM_MEASUREITEM) return owned->Measure(*reinterpret_cast<MEASUREITEMSTRUCT*>(lparam));
  if (owned && message == WM_DRAWITEM && !buffered) return owned->Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
  if (owned && message == WM_DRAWITEM) {
    const auto& draw = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
    const int width = draw.rcItem.right - draw.rcItem.left, height = draw.rcItem.bottom - draw.rcItem.top;
    const MemoryDc buffer(CreateCompatibleDC(draw.hDC));
    const BitmapHandle pixels(CreateCompatibleBitmap(draw.hDC, width, height));
    const Selection selected(buffer.Get(), pixels.Get());
    BitBlt(buffer.Get(), 0, 0, width, height, draw.hDC, draw.rcItem.left, draw.rcItem.top, SRCCOPY);
    DRAWITEMSTRUCT inBuffer = draw;
    inBuffer.hDC = buffer.Get();
    inBuffer.rcItem = {0, 0, width, height};
    owned->Draw(inBuffer);
    BitBlt(draw.hDC, draw.rcItem.left, draw.rcItem.top, width, height, buffer.Get(), 0, 0, SRCCOPY);
    return TRUE;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

// Shows a menu of one item whose picture comes while it is open, through the test's owner; how
// many of the menu window's pixels show the picture's colour before and after it came.
struct Arrival {
  int before = -1;
  int after = -1;
};

Arrival PictureWhileOpen(bool systemBlends, bool buffering) {
  constexpr std::uint32_t Green = 0x00C000;
  TImageList images(nullptr, 18, 18);
  TPopupMenu menu;
  menu.Images = &images;
  const int later = images.AddPending();
  menu.Items().Add(std::make_unique<TMenuItem>("first")).ImageIndex = later;
  menu.Items().Add(std::make_unique<TMenuItem>("second"));
  MenuBitmaps bitmaps;
  bitmaps.Use(&images);
  MenuRenderer renderer(menu, bitmaps, MonitorAt(POINT{0, 0}), systemBlends);
  const WindowHandle owner(CreateHiddenWindow(L"KanpyonTestMenuOwner", TestOwner, nullptr, nullptr));
  if (!owner) return {};
  owned = &renderer;
  buffered = buffering;
  HWND shown = nullptr;
  Arrival seen;
  int waited = 0;
  Script script{
      [&] {
        if (MenuWindows().empty()) return false;
        shown = MenuWindows().front();
        seen.before = PixelsOf(shown, Green);
        images.Fill(later, Pixels(16, 16, 0xFF000000 | Green));
        renderer.ImageFilled(later);
        return true;
      },
      [&] {
        seen.after = PixelsOf(shown, Green);
        return seen.after >= 16 * 16 || ++waited > 50;
      },
      [&] {
        PostMessageW(shown, WM_KEYDOWN, VK_ESCAPE, 0);
        return true;
      },
  };
  SetForegroundWindow(owner.Get());
  TrackPopupMenuEx(renderer.Root(), TPM_LEFTALIGN | TPM_RETURNCMD, 100, 100, owner.Get(), nullptr);
  owned = nullptr;
  return seen;
}

TEST(PopupMenuTest, APictureForAMenuPaintedThroughABufferHasItsItemRepainted) {
  const Arrival seen = PictureWhileOpen(false, true);
  EXPECT_EQ(seen.before, 0);
  EXPECT_EQ(seen.after, 16 * 16);
}

// Under Wine a menu longer than the screen scrolls by moving the pixels it has drawn, without
// drawing its items again: a cell left blank before the scroll may show another item by then.
TEST(PopupMenuTest, APictureForAnItemAScrollMovedGoesWhereTheItemIsNow) {
  constexpr std::uint32_t Green = 0x00C000, Blue = 0x0000C0;
  constexpr int Items = 60, Kept = 30;  // the first item scrolls out of view, the 31st moves up
  TImageList images(nullptr, 18, 18);
  TPopupMenu menu;
  menu.Images = &images;
  const int gone = images.AddPending();
  const int moved = images.AddPending();
  for (int i = 0; i < Items; ++i) {
    TMenuItem& item = menu.Items().Add(std::make_unique<TMenuItem>("item " + std::to_string(i)));
    if (i == 0) item.ImageIndex = gone;
    if (i == Kept) item.ImageIndex = moved;
  }
  MenuBitmaps bitmaps;
  bitmaps.Use(&images);
  MenuRenderer renderer(menu, bitmaps, MonitorAt(POINT{0, 0}), false);
  const WindowHandle owner(CreateHiddenWindow(L"KanpyonTestMenuOwner", TestOwner, nullptr, nullptr));
  ASSERT_TRUE(owner);
  owned = &renderer;
  buffered = false;
  HWND shown = nullptr;
  RECT kept{};          // where the 31st item was drawn, in the menu window
  int nowThere = Kept;  // the item shown there after the scroll
  int goneSeen = -1, keptSeen = -1, keptWhere = -1, waited = 0;
  // The item under a point of the menu window. (Wine's GetMenuItemRect leaves its scrolling out;
  // MenuItemFromPoint takes it in.)
  const auto itemAt = [&](const RECT& rect) {
    POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(shown, &centre);
    return MenuItemFromPoint(nullptr, renderer.Root(), centre);
  };
  Script script{
      [&] {
        if (MenuWindows().empty()) return false;
        shown = MenuWindows().front();
        GetMenuItemRect(nullptr, renderer.Root(), Kept, &kept);
        MapWindowPoints(nullptr, shown, reinterpret_cast<POINT*>(&kept), 2);
        PostMessageW(shown, WM_KEYDOWN, VK_END, 0);
        return true;
      },
      [&] {
        nowThere = itemAt(kept);
        if (nowThere == Kept && ++waited < 50) return false;
        images.Fill(gone, Pixels(16, 16, 0xFF000000 | Green));
        renderer.ImageFilled(gone);
        images.Fill(moved, Pixels(16, 16, 0xFF000000 | Blue));
        renderer.ImageFilled(moved);
        return true;
      },
      [&] {
        // Where the 31st item is now: the rows of the window that it answers for.
        RECT keptNow{kept.left, -1, kept.right, -1}, client{};
        GetClientRect(shown, &client);
        for (int y = 0; y < client.bottom; ++y) {
          if (itemAt({kept.left, y, kept.right, y + 1}) != Kept) continue;
          if (keptNow.top < 0) keptNow.top = y;
          keptNow.bottom = y + 1;
        }
        goneSeen = PixelsOf(shown, Green);
        keptSeen = PixelsOf(shown, Blue);
        keptWhere = PixelsIn(shown, keptNow, Blue);
        return keptWhere >= 16 * 16 || ++waited > 100;
      },
      [&] {
        PostMessageW(shown, WM_KEYDOWN, VK_ESCAPE, 0);
        return true;
      },
  };
  SetForegroundWindow(owner.Get());
  TrackPopupMenuEx(renderer.Root(), TPM_LEFTALIGN | TPM_RETURNCMD, 100, 0, owner.Get(), nullptr);
  owned = nullptr;
  ASSERT_GT(nowThere, Kept) << "the menu scrolled";
  EXPECT_EQ(goneSeen, 0) << "the first item's picture is not drawn over the item now in its place";
  EXPECT_EQ(keptWhere, 16 * 16) << "the moved item's picture is where the item is now";
  EXPECT_EQ(keptSeen, 16 * 16) << "and nowhere else";
}

TEST(PopupMenuTest, AnItemBitmapThatGetsItsPictureWhileTheMenuIsOpenIsRepainted) {
  // As on Windows, whose menus blend an item's own bitmap: Wine copies it, which shows the
  // picture's opaque pixels all the same.
  const Arrival seen = PictureWhileOpen(true, false);
  EXPECT_EQ(seen.before, 0);
  EXPECT_EQ(seen.after, 16 * 16);
}

// A close the close query allows, a session end and the loop's own quit (the late tray's give-up)
// while a sub-menu shows: the menu ends at once and the quit waits for the outer loop, which the
// menu's own loop would otherwise take. A refused close leaves the menu open.
TEST(PopupMenuTest, AQuitWhileASubMenuShowsEndsTheMenuAndReachesTheOuterLoop) {
  class Sink : public platform::MainWindowSink {
   public:
    explicit Sink(bool allow) : allow_(allow) {}
    bool CloseQuery() override {
      ++queries;
      return allow_;
    }
    int queries = 0;

   private:
    bool allow_;
  };
  const struct {
    const char* name;
    bool allow;
    std::function<void(Win32Platform&)> close;
    int queries;
    bool quits;
  } cases[] = {
      {"an allowed WM_CLOSE", true,
       [](Win32Platform& platform) { PostMessageW(platform.MainWindowHandle(), WM_CLOSE, 0, 0); }, 1, true},
      {"a refused WM_CLOSE", false,
       [](Win32Platform& platform) { PostMessageW(platform.MainWindowHandle(), WM_CLOSE, 0, 0); }, 1, false},
      {"a session end", true,
       [](Win32Platform& platform) {
         SendMessageW(platform.MainWindowHandle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
         SendMessageW(platform.MainWindowHandle(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
       },
       1, true},
      {"the loop's own quit", true, [](Win32Platform& platform) { platform.QuitMessageLoop(); }, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    Sink sink(c.allow);
    f.platform.CreateMainWindow(sink);
    TMenuItem& folder = f.Add(f.menu.Items(), "folder");
    f.Add(folder, "x");
    f.Add(f.menu.Items(), "b");
    int waited = 0;
    bool keptOpen = false;
    Script script{
        Pressing(VK_DOWN),
        Pressing(VK_RIGHT),
        [&] {
          if (MenuWindows().size() < 2) return false;
          c.close(f.platform);
          return true;
        },
        // The menu gets two seconds to end by itself; then the keys close what is left.
        [&] {
          keptOpen = ++waited > 100;
          return keptOpen || MenuWindows().empty();
        },
        Pressing(VK_ESCAPE),
        Pressing(VK_ESCAPE),
    };
    f.platform.PopupMenu(f.menu, {100, 100});
    EXPECT_EQ(sink.queries, c.queries);
    EXPECT_EQ(keptOpen, !c.quits);
    EXPECT_EQ(MenuWindow(), nullptr);
    MSG message;
    bool quit = false;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) quit = true;
      else DispatchMessageW(&message);
    }
    EXPECT_EQ(quit, c.quits);
    EXPECT_TRUE(f.clicks.empty());
  }
}

// A notification area of the test's own, found before Explorer's, that keeps the operation of
// each Shell_NotifyIcon call: Wine's shell32 hands it over as the WM_COPYDATA's dwData, Windows
// in its record's second DWORD (dwData 1).
std::vector<DWORD> trayOperations;

LRESULT CALLBACK RecordingTray(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_COPYDATA) {
    const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(lparam);
    const bool windowsRecord = data.dwData == 1 && data.cbData >= 2 * sizeof(DWORD);
    trayOperations.push_back(windowsRecord ? static_cast<const DWORD*>(data.lpData)[1] : DWORD(data.dwData));
    return TRUE;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

// A menu cancelled from the keyboard gives the focus back to the notification area
// (NIM_SETFOCUS), when a notification of the icon opened it; a choice, a click elsewhere or a
// menu the hotkey opened does not.
TEST(PopupMenuTest, AMenuFromTheIconCancelledByAKeyGivesTheFocusBackToTheNotificationArea) {
  WNDCLASSEXW trayClass{};
  trayClass.cbSize = sizeof trayClass;
  trayClass.lpfnWndProc = RecordingTray;
  trayClass.hInstance = GetModuleHandleW(nullptr);
  trayClass.lpszClassName = L"Shell_TrayWnd";
  RegisterClassExW(&trayClass);
  const WindowHandle tray(CreateWindowExW(WS_EX_TOOLWINDOW, L"Shell_TrayWnd", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                          trayClass.hInstance, nullptr));
  ASSERT_EQ(FindWindowW(L"Shell_TrayWnd", nullptr), tray.Get());

  class OpensTheMenu : public platform::NotifyWindowSink {
   public:
    explicit OpensTheMenu(Fixture& f) : f_(f) {}
    void TaskTrayMessage(std::uintptr_t, std::intptr_t) override { f_.platform.PopupMenu(f_.menu, {100, 100}); }
    void TaskbarCreated() override {}

   private:
    Fixture& f_;
  };
  const struct {
    const char* name;
    bool fromTheIcon;
    std::function<bool()> close;  // a step of the script, repeated until it says it is done
    std::vector<DWORD> operations;
  } cases[] = {
      {"Escape", true, [] { return PostToMenu(VK_ESCAPE); }, {NIM_SETFOCUS}},
      {"Down, Escape", true, [] { return PostToMenu(VK_DOWN) && PostToMenu(VK_ESCAPE); }, {NIM_SETFOCUS}},
      {"a choice", true, [] { return PostToMenu(VK_DOWN) && PostToMenu(VK_RETURN); }, {}},
      {"a click elsewhere", true, [] { return ClickOutsideTheMenu(); }, {}},
      {"Escape in a menu the hotkey opened", false, [] { return PostToMenu(VK_ESCAPE); }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.Add(f.menu.Items(), "a");
    OpensTheMenu sink(f);
    const HWND notifyWindow = reinterpret_cast<HWND>(f.platform.CreateNotifyWindow(sink));
    ASSERT_NE(notifyWindow, nullptr);
    trayOperations.clear();
    int waited = 0;
    Script script{
        [&] { return !MenuWindows().empty() && c.close(); },
        // A menu still open after two seconds is closed, and the case fails on its count.
        [&] { return MenuWindows().empty() || (++waited > 100 && PostToMenu(VK_ESCAPE) && false); },
    };
    if (c.fromTheIcon) {
      SendMessageW(notifyWindow, WM_TASKTRAY, 1, WM_RBUTTONDOWN);
    } else {
      f.platform.PopupMenu(f.menu, {100, 100});
    }
    EXPECT_LE(waited, 100);
    EXPECT_EQ(trayOperations, c.operations);
    DeliverPosted();
    f.platform.DestroyNotifyWindow(reinterpret_cast<platform::HandleValue>(notifyWindow));
  }
}

}  // namespace
}  // namespace kanpyon::win32
