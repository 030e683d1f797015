// How wide the platform says a menu is against the menu Windows (here Wine) really shows: never
// narrower, so a menu said to fit the screen does, and not much wider, so menus that fit keep
// their columns.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "app/ColumnFit.h"
#include "platform/win32/Win32Platform.h"
#include "ui/ImageList.h"
#include "ui/MenuItem.h"

namespace kanpyon::win32 {
namespace {

int shown_width = 0;

// Notes the open menu's width and closes it.
void CALLBACK Measure(HWND, UINT, UINT_PTR, DWORD) {
  for (HWND window = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); window;
       window = FindWindowExW(nullptr, window, L"#32768", nullptr)) {
    if (!IsWindowVisible(window)) continue;
    RECT place{};
    GetWindowRect(window, &place);
    shown_width = place.right - place.left;
    PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
    return;
  }
}

int ShownWidth(Win32Platform& platform, TPopupMenu& menu) {
  shown_width = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, Measure);
  platform.PopupMenu(menu, {10, 10});
  KillTimer(nullptr, timer);
  return shown_width;
}

UINT measured_position = 0;
int item_width = 0;

// Notes the width of the open menu's item at measured_position and closes the menu.
void CALLBACK MeasureItem(HWND, UINT, UINT_PTR, DWORD) {
  for (HWND window = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); window;
       window = FindWindowExW(nullptr, window, L"#32768", nullptr)) {
    if (!IsWindowVisible(window)) continue;
    const auto shown = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
    RECT item{};
    if (GetMenuItemRect(nullptr, shown, measured_position, &item)) item_width = item.right - item.left;
    PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
    return;
  }
}

int ShownItemWidth(Win32Platform& platform, TPopupMenu& menu, UINT position) {
  measured_position = position;
  item_width = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, MeasureItem);
  platform.PopupMenu(menu, {10, 10});
  KillTimer(nullptr, timer);
  return item_width;
}

TEST(MenuWidthsTest, TheColumnsWidthIsAtLeastTheShownWidthAndClose) {
  struct Case {
    const char* name;
    int items;
    int perColumn;  // 0: one column
    std::string caption;
  };
  const Case cases[] = {
      {"short captions, one column", 8, 0, "a.txt"},
      {"long captions, one column", 8, 0, "a rather long document name of many words.txt"},
      {"Japanese captions, three columns", 15, 5, "\x8E\xC0\x8D\x73\x83\x74\x83\x40\x83\x43\x83\x8B.exe"},
      {"mixed captions, four columns", 20, 5, "Report 2024 \x95\xF1\x8D\x90\x8F\x91"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Win32Platform platform;
    TImageList images(nullptr, 18, 18);
    images.Add(Pixels(18, 18, 0xFF3060C0));
    TPopupMenu menu;
    menu.Images = &images;
    for (int i = 0; i < c.items; ++i) {
      // Captions of different lengths, so each column has its own widest item.
      auto item = std::make_unique<TMenuItem>(c.caption + std::string(static_cast<std::size_t>(i % 7), 'x'));
      item->ImageIndex = 0;
      if (c.perColumn && i > 0 && i % c.perColumn == 0) item->Break = TMenuBreak::mbBarBreak;
      if (i % 4 == 1) item->Add(std::make_unique<TMenuItem>("inner"));
      menu.Items().Add(std::move(item));
    }
    const int estimated = ColumnsWidth(menu.Items(), 18, platform.SystemDpi(), INT_MAX, platform);
    const int shown = ShownWidth(platform, menu);
    ASSERT_GT(shown, 0) << "the menu did not show";
    const int columns = c.perColumn ? (c.items + c.perColumn - 1) / c.perColumn : 1;
    EXPECT_GE(estimated, shown);
    // Measured here at 96 dpi: 5 pixels a column more than the menu.
    EXPECT_LE(estimated, shown + 6 * columns);
  }
}

// A level's captions start past the image column, on items without an image too (a check item of
// the settings sub-menu), so such an item needs the room of one with an image: laid out any
// narrower, the end of its caption is cut off. Its widest caption decides the level's width.
TEST(MenuWidthsTest, AnItemWithoutAnImageBesideItemsWithImagesHasTheRoomOfOneWithAnImage) {
  const std::string widest = "Windows\x8BN\x93\xAE\x8E\x9E\x82\xC9\x8AJ\x8En and more";
  struct Case {
    const char* name;
    bool checked;
    bool separatorBefore;
  };
  const Case cases[] = {
      {"unchecked", false, false},
      {"checked", true, false},
      {"after a separator", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto shownWidth = [&](int imageIndex, int* estimated) {
      Win32Platform platform;
      TImageList images(nullptr, 16, 16);
      images.Add(Pixels(16, 16, 0xFF3060C0));
      TPopupMenu menu;
      menu.Images = &images;
      auto first = std::make_unique<TMenuItem>("a.txt");
      first->ImageIndex = 0;
      menu.Items().Add(std::move(first));
      if (c.separatorBefore) menu.Items().Add(std::make_unique<TMenuItem>("-"));
      auto last = std::make_unique<TMenuItem>(widest);
      last->ImageIndex = imageIndex;
      last->Checked = c.checked;
      menu.Items().Add(std::move(last));
      if (estimated) {
        const int dpi = platform.SystemDpi();
        *estimated = ColumnsWidth(menu.Items(), 16, dpi, INT_MAX, platform) - platform.PopupMenuSpacing(dpi).frame;
      }
      return ShownItemWidth(platform, menu, static_cast<UINT>(menu.Items().Count() - 1));
    };
    int estimated = 0;
    const int withImage = shownWidth(0, nullptr);
    const int withoutImage = shownWidth(-1, &estimated);
    ASSERT_GT(withImage, 0) << "the menu did not show";
    EXPECT_GE(withoutImage, withImage);
    // And the column fit, which gives every item the image's room, stays close to it.
    EXPECT_LE(estimated, withoutImage + 6);
  }
}

}  // namespace
}  // namespace kanpyon::win32
