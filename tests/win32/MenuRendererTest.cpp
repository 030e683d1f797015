// The native menus made from the menu tree, read back through the Win32 menu API.
#include "platform/win32/MenuRenderer_win.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/ImageList.h"
#include "ui/MenuItem.h"
#include "ui/Texts.h"

namespace kanpyon::win32 {
namespace {

struct Entry {
  std::wstring text;  // empty for a separator
  UINT type = 0;      // MFT_ flags other than MFT_STRING
  UINT state = 0;
  HBITMAP bitmap = nullptr;
  HMENU sub_menu = nullptr;
  UINT id = 0;
};

std::vector<Entry> Read(HMENU menu) {
  std::vector<Entry> entries;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[256] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_BITMAP | MIIM_SUBMENU | MIIM_ID;
    info.dwTypeData = text;
    info.cch = 255;
    EXPECT_TRUE(GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info));
    entries.push_back({text, info.fType, info.fState, info.hbmpItem, info.hSubMenu, info.wID});
  }
  return entries;
}

std::vector<std::wstring> Texts(HMENU menu) {
  std::vector<std::wstring> texts;
  for (const Entry& e : Read(menu)) texts.push_back(e.type & MFT_SEPARATOR ? L"-" : e.text);
  return texts;
}

std::uint32_t PixelOf(HBITMAP bitmap, int x, int y) {
  DIBSECTION dib{};
  EXPECT_EQ(GetObjectW(bitmap, sizeof(dib), &dib), static_cast<int>(sizeof(dib)));
  EXPECT_EQ(dib.dsBm.bmBitsPixel, 32);
  const auto* bits = static_cast<const std::uint32_t*>(dib.dsBm.bmBits);
  return bits[y * dib.dsBm.bmWidth + x];  // top-down rows
}

struct Fixture {
  TImageList images{nullptr, 18, 18};
  TPopupMenu menu;
  MenuBitmaps bitmaps;

  Fixture() {
    menu.Images = &images;
    images.Add(Pixels(18, 18, 0xFF102030));
    Pixels half(18, 18, 0);
    half.At(1, 2) = 0x80FF4020;
    images.Add(half);
  }
  TMenuItem& Add(TMenuItem& level, const std::string& caption, int image = -1) {
    TMenuItem& item = level.Add(std::make_unique<TMenuItem>(caption));
    item.ImageIndex = image;
    return item;
  }
  std::unique_ptr<MenuRenderer> Render() {
    bitmaps.Use(menu.Images);
    return std::make_unique<MenuRenderer>(menu, bitmaps);
  }
};

TEST(MenuRendererTest, CaptionsKeepTheirAmpersandsAndJapanese) {
  EXPECT_EQ(MenuText("a&b&&c"), L"a&&b&&&&c");
  EXPECT_EQ(MenuText(text::Exit), L"Kanpyon\u7D42\u4E86");
}

TEST(MenuRendererTest, TheTopLevelShowsTheVisibleItemsReducedWithTheirStates) {
  Fixture f;
  TMenuItem& top = f.menu.Items();
  f.Add(top, "-");
  f.Add(top, "plain");
  f.Add(top, "hidden").Visible = false;
  f.Add(top, "-");
  f.Add(top, "-");
  f.Add(top, "off").Enabled = false;
  f.Add(top, "on").Checked = true;
  f.Add(top, "bar").Break = TMenuBreak::mbBarBreak;
  f.Add(top, "column").Break = TMenuBreak::mbBreak;
  f.Add(top, "R&D");
  f.Add(top, "-");
  auto renderer = f.Render();

  EXPECT_EQ(Texts(renderer->Root()),
            (std::vector<std::wstring>{L"plain", L"-", L"off", L"on", L"bar", L"column", L"R&&D"}));
  const auto entries = Read(renderer->Root());
  ASSERT_EQ(entries.size(), 7u);
  EXPECT_EQ(entries[0].state & (MFS_DISABLED | MFS_CHECKED), 0u);
  EXPECT_EQ(entries[2].state & MFS_DISABLED, static_cast<UINT>(MFS_DISABLED));
  EXPECT_EQ(entries[3].state & MFS_CHECKED, static_cast<UINT>(MFS_CHECKED));
  EXPECT_EQ(entries[4].type & (MFT_MENUBARBREAK | MFT_MENUBREAK), static_cast<UINT>(MFT_MENUBARBREAK));
  EXPECT_EQ(entries[5].type & (MFT_MENUBARBREAK | MFT_MENUBREAK), static_cast<UINT>(MFT_MENUBREAK));
  EXPECT_EQ(entries[0].type & (MFT_MENUBARBREAK | MFT_MENUBREAK), 0u);
  // The model saw the reduction too.
  EXPECT_FALSE(top.Items(0).Visible);
  EXPECT_FALSE(top.Items(3).Visible);
  EXPECT_TRUE(top.Items(4).Visible);
}

TEST(MenuRendererTest, CommandIdsLeadBackToTheirItems) {
  Fixture f;
  TMenuItem& a = f.Add(f.menu.Items(), "a");
  f.Add(f.menu.Items(), "-");
  TMenuItem& b = f.Add(f.menu.Items(), "b");
  auto renderer = f.Render();
  const auto entries = Read(renderer->Root());
  EXPECT_EQ(renderer->Command(entries[0].id), &a);
  EXPECT_EQ(renderer->Command(entries[2].id), &b);
  EXPECT_NE(entries[0].id, entries[2].id);
  EXPECT_EQ(renderer->Command(0), nullptr);
  EXPECT_EQ(renderer->Command(9999), nullptr);
}

TEST(MenuRendererTest, ImagesAreSharedPremultipliedBitmapsByIndex) {
  Fixture f;
  f.Add(f.menu.Items(), "a", 1);
  f.Add(f.menu.Items(), "b", 1);
  f.Add(f.menu.Items(), "c", 0);
  f.Add(f.menu.Items(), "none");
  f.Add(f.menu.Items(), "beyond", 2);
  auto renderer = f.Render();
  const auto entries = Read(renderer->Root());
  ASSERT_NE(entries[0].bitmap, nullptr);
  EXPECT_EQ(entries[0].bitmap, entries[1].bitmap);
  EXPECT_NE(entries[2].bitmap, nullptr);
  EXPECT_NE(entries[2].bitmap, entries[0].bitmap);
  EXPECT_EQ(entries[3].bitmap, nullptr);
  EXPECT_EQ(entries[4].bitmap, nullptr);
  EXPECT_EQ(f.bitmaps.Made(), 2);
  // 0x80FF4020 premultiplied by 128/255.
  EXPECT_EQ(PixelOf(entries[0].bitmap, 1, 2), 0x80802010u);
  EXPECT_EQ(PixelOf(entries[0].bitmap, 0, 0), 0u);
  EXPECT_EQ(PixelOf(entries[2].bitmap, 5, 5), 0xFF102030u);
}

TEST(MenuRendererTest, BitmapsLastAcrossPopupsUntilTheIndicesChangeMeaning) {
  Fixture f;
  f.Add(f.menu.Items(), "a", 1);
  const HBITMAP first = Read(f.Render()->Root())[0].bitmap;
  EXPECT_EQ(Read(f.Render()->Root())[0].bitmap, first);
  EXPECT_EQ(f.bitmaps.Made(), 1);
  f.images.Add(Pixels(18, 18, 0xFFFFFFFF));
  f.images.Delete(2);
  f.Render();
  EXPECT_EQ(f.bitmaps.Made(), 2);
}

TEST(MenuRendererTest, SubMenusWaitWithAPlaceholderAndAreFilledAndReducedWhenTheyOpen) {
  Fixture f;
  int loads = 0;
  const int lazy = f.images.AddDeferred([&] {
    ++loads;
    return Pixels(18, 18, 0xFF00FF00);
  });
  TMenuItem& folder = f.Add(f.menu.Items(), "folder", 0);
  for (const char* caption : {"-", "x", "-", "-", "y", "-"}) f.Add(folder, caption, lazy);
  TMenuItem& manual = f.Add(f.menu.Items(), "manual");
  manual.AutoLineReduction = TMenuAutoFlag::maManual;
  for (const char* caption : {"-", "m"}) f.Add(manual, caption);
  auto renderer = f.Render();

  const auto top = Read(renderer->Root());
  ASSERT_EQ(top.size(), 2u);
  ASSERT_NE(top[0].sub_menu, nullptr);
  EXPECT_NE(top[0].bitmap, nullptr);
  EXPECT_EQ(GetMenuItemCount(top[0].sub_menu), 1);
  EXPECT_EQ(loads, 0) << "nothing inside an unopened sub-menu is made";
  EXPECT_TRUE(folder.Items(0).Visible);

  EXPECT_TRUE(renderer->Opening(top[0].sub_menu));
  EXPECT_EQ(Texts(top[0].sub_menu), (std::vector<std::wstring>{L"x", L"-", L"y"}));
  EXPECT_EQ(loads, 1);
  EXPECT_FALSE(renderer->Opening(top[0].sub_menu)) << "filled once";
  EXPECT_FALSE(renderer->Opening(renderer->Root()));
  EXPECT_EQ(GetMenuItemCount(top[0].sub_menu), 3);

  const auto inside = Read(top[0].sub_menu);
  EXPECT_EQ(renderer->Command(inside[2].id), &folder.Items(4));

  EXPECT_TRUE(renderer->Opening(top[1].sub_menu));
  EXPECT_EQ(Texts(top[1].sub_menu), (std::vector<std::wstring>{L"-", L"m"}));
}

TEST(MenuRendererTest, AnItemWithoutSubItemsIsACommand) {
  Fixture f;
  TMenuItem& empty = f.Add(f.menu.Items(), "empty folder");
  auto renderer = f.Render();
  const auto entries = Read(renderer->Root());
  EXPECT_EQ(entries[0].sub_menu, nullptr);
  EXPECT_EQ(renderer->Command(entries[0].id), &empty);
}

}  // namespace
}  // namespace kanpyon::win32
