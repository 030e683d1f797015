// The native menus made from the menu tree, read back through the Win32 menu API.
#include "platform/win32/MenuRenderer_win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/win32/Monitor_win.h"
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
  ULONG_PTR data = 0;
};

std::vector<Entry> Read(HMENU menu) {
  std::vector<Entry> entries;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[256] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_BITMAP | MIIM_SUBMENU | MIIM_ID | MIIM_DATA;
    info.dwTypeData = text;
    info.cch = 255;
    EXPECT_TRUE(GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info));
    entries.push_back({text, info.fType, info.fState, info.hbmpItem, info.hSubMenu, info.wID, info.dwItemData});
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
    return std::make_unique<MenuRenderer>(menu, bitmaps, MonitorAt(POINT{0, 0}));
  }
  // As on Windows, whose menus blend an item's own bitmap.
  std::unique_ptr<MenuRenderer> RenderBlending() {
    bitmaps.Use(menu.Images);
    return std::make_unique<MenuRenderer>(menu, bitmaps, MonitorAt(POINT{0, 0}), true);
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

TEST(MenuRendererTest, EntriesCaptionedDashAreTextItemsAndOnlyTheMenusOwnDashIsALine) {
  Fixture f;
  TMenuItem& top = f.menu.Items();
  TMenuItem& file = f.Add(top, "-", 0);
  file.Entry = true;
  f.Add(top, "-");
  TMenuItem& folder = f.Add(top, "-", 0);
  folder.Entry = true;
  f.Add(folder, "inside").Entry = true;
  auto renderer = f.Render();

  const auto entries = Read(renderer->Root());
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].type & MFT_SEPARATOR, 0u);
  EXPECT_EQ(entries[0].text, L"-");
  EXPECT_EQ(renderer->Command(entries[0].id), &file);
  EXPECT_EQ(entries[0].bitmap, HBMMENU_CALLBACK);
  EXPECT_NE(entries[1].type & MFT_SEPARATOR, 0u);
  EXPECT_EQ(entries[2].type & MFT_SEPARATOR, 0u);
  EXPECT_EQ(entries[2].text, L"-");
  ASSERT_NE(entries[2].sub_menu, nullptr);
  renderer->Opening(entries[2].sub_menu);
  EXPECT_EQ(Texts(entries[2].sub_menu), std::vector<std::wstring>{L"inside"});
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

TEST(MenuRendererTest, AnItemWithAnImageHasItDrawnByIndexAtTheSizeOfItsMonitor) {
  // The item data holds the image index, and above bit 24 the image's size on the level's
  // monitor: the list's 18 pixels on a monitor of the system's scale, 27 where the small icons
  // are half as large again.
  struct Case {
    int smallIconSize;
    UINT size;
  };
  const int system = GetSystemMetrics(SM_CXSMICON);
  for (const Case& c : {Case{system, 18u}, Case{system * 3 / 2, 27u}}) {
    SCOPED_TRACE(c.smallIconSize);
    Fixture f;
    f.Add(f.menu.Items(), "a", 1);
    f.Add(f.menu.Items(), "b", 0);
    f.Add(f.menu.Items(), "none");
    f.Add(f.menu.Items(), "beyond", 2);
    f.bitmaps.Use(f.menu.Images);
    platform::Monitor monitor = MonitorAt(POINT{0, 0});
    monitor.smallIconSize = c.smallIconSize;
    MenuRenderer renderer(f.menu, f.bitmaps, monitor, false);
    const auto entries = Read(renderer.Root());
    EXPECT_EQ(entries[0].bitmap, HBMMENU_CALLBACK);
    EXPECT_EQ(entries[0].data & 0xFFFFFF, 1u);
    EXPECT_EQ(entries[0].data >> 24, c.size);
    EXPECT_EQ(entries[1].bitmap, HBMMENU_CALLBACK);
    EXPECT_EQ(entries[1].data & 0xFFFFFF, 0u);
    // Without an image of the list, an item keeps an empty cell of the images' size (under Wine,
    // where these tests run: see UnderWineAnItemWithoutAnImageKeepsAnEmptyCellBesideImages).
    for (const Entry& none : {entries[2], entries[3]}) {
      EXPECT_EQ(none.bitmap, HBMMENU_CALLBACK);
      EXPECT_GT(none.data & 0xFFFFFF, 2u) << "an index the list does not reach";
      EXPECT_EQ(none.data >> 24, c.size);
    }
    EXPECT_EQ(f.bitmaps.Made(), 0) << "no bitmap before an image is drawn";

    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_MENU;
    measure.itemData = entries[0].data;
    EXPECT_TRUE(renderer.Measure(measure));
    EXPECT_EQ(measure.itemWidth, c.size);
    EXPECT_EQ(measure.itemHeight, c.size);
    EXPECT_NE(f.bitmaps.Bitmap(1, static_cast<int>(c.size)), nullptr);
  }
}

TEST(MenuRendererTest, AnImageAtAnotherSizeIsTheListsPictureResampled) {
  // A picture red on its left half and blue on its right keeps them at 27 pixels; its
  // transparent border stays transparent.
  TImageList images(nullptr, 18, 18);
  Pixels picture(18, 18, 0);
  for (int y = 2; y < 16; ++y) {
    for (int x = 2; x < 16; ++x) picture.argb[static_cast<std::size_t>(y * 18 + x)] = x < 9 ? 0xFFFF0000 : 0xFF0000FF;
  }
  images.Add(picture);
  MenuBitmaps bitmaps;
  bitmaps.Use(&images);
  const HBITMAP bitmap = bitmaps.Bitmap(0, 27);
  ASSERT_NE(bitmap, nullptr);
  DIBSECTION section{};
  ASSERT_EQ(GetObjectW(bitmap, sizeof section, &section), static_cast<int>(sizeof section));
  EXPECT_EQ(section.dsBm.bmWidth, 27);
  EXPECT_EQ(std::abs(section.dsBm.bmHeight), 27);
  const auto* bits = static_cast<const std::uint32_t*>(section.dsBm.bmBits);
  EXPECT_EQ(bits[0] >> 24, 0u) << "the corner stays transparent";
  EXPECT_EQ(bits[13 * 27 + 6], 0xFFFF0000u) << "red on the left";
  EXPECT_EQ(bits[13 * 27 + 20], 0xFF0000FFu) << "blue on the right";
  EXPECT_EQ(bitmaps.Bitmap(0, 27), bitmap) << "made once a size";
  EXPECT_NE(bitmaps.Bitmap(0, 18), bitmap);
}

TEST(MenuRendererTest, ItemBitmapsOnlyWhereTheSystemBlendsThemAndTheLevelHasNoBreaks) {
  struct Case {
    bool systemBlends;
    bool levelHasBreaks;
    bool itemBitmaps;
  };
  const Case cases[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.systemBlends << c.levelHasBreaks);
    EXPECT_EQ(UseItemBitmaps(c.systemBlends, c.levelHasBreaks), c.itemBitmaps);
  }
}

TEST(MenuRendererTest, UnderWineEveryImageIsDrawnByTheOwner) {
  // These tests run under Wine, whose ntdll says so; Wine does not blend item bitmaps.
  EXPECT_FALSE(SystemBlendsItemBitmaps());
  Fixture f;
  f.Add(f.menu.Items(), "a", 0);
  f.Add(f.menu.Items(), "b", 1);
  auto renderer = f.Render();
  for (const Entry& entry : Read(renderer->Root())) EXPECT_EQ(entry.bitmap, HBMMENU_CALLBACK);
}

TEST(MenuRendererTest, WhereTheSystemBlendsALevelWithoutBreaksGetsPremultipliedItemBitmaps) {
  Fixture f;
  f.Add(f.menu.Items(), "a", 1);
  f.Add(f.menu.Items(), "b", 0);
  f.Add(f.menu.Items(), "none");
  TMenuItem& columns = f.Add(f.menu.Items(), "columns", 0);
  f.Add(columns, "x", 0);
  f.Add(columns, "y", 1).Break = TMenuBreak::mbBarBreak;
  auto renderer = f.RenderBlending();
  const auto entries = Read(renderer->Root());
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_NE(entries[0].bitmap, HBMMENU_CALLBACK);
  ASSERT_NE(entries[0].bitmap, nullptr);
  EXPECT_EQ(entries[0].bitmap, f.bitmaps.Bitmap(1));
  EXPECT_EQ(entries[1].bitmap, f.bitmaps.Bitmap(0));
  EXPECT_EQ(entries[2].bitmap, nullptr);
  // 0x80FF4020 premultiplied: alpha 0x80, each colour times 0x80 / 0xFF.
  EXPECT_EQ(PixelOf(entries[0].bitmap, 1, 2), 0x80802010u);
  EXPECT_EQ(PixelOf(entries[0].bitmap, 0, 0), 0u);
  // A level with a column break is classic anyway: its images are drawn by the owner.
  ASSERT_TRUE(renderer->Opening(entries[3].sub_menu));
  for (const Entry& entry : Read(entries[3].sub_menu)) EXPECT_EQ(entry.bitmap, HBMMENU_CALLBACK);
}

TEST(MenuRendererTest, AnItemBitmapWaitsTransparentAndTakesThePictureWhenItComes) {
  Fixture f;
  const int later = f.images.AddPending();
  f.Add(f.menu.Items(), "a", later);
  TMenuItem& folder = f.Add(f.menu.Items(), "folder", 0);
  f.Add(folder, "inside", later);
  auto renderer = f.RenderBlending();
  const auto top = Read(renderer->Root());
  ASSERT_TRUE(renderer->Opening(top[1].sub_menu));
  const HBITMAP blank = Read(top[1].sub_menu)[0].bitmap;
  ASSERT_NE(blank, nullptr) << "the item keeps the room of an image";
  EXPECT_EQ(top[0].bitmap, blank);
  EXPECT_EQ(PixelOf(blank, 9, 9), 0u);
  EXPECT_EQ(f.bitmaps.Made(), 1) << "the folder's image only";

  f.images.Fill(later, Pixels(18, 18, 0xFF00FF00));
  renderer->ImageFilled(later);
  // Every level filled so far takes it, shown or not.
  for (const HMENU level : {renderer->Root(), top[1].sub_menu}) {
    const HBITMAP bitmap = Read(level)[0].bitmap;
    EXPECT_EQ(bitmap, f.bitmaps.Bitmap(later));
    EXPECT_EQ(PixelOf(bitmap, 9, 9), 0xFF00FF00u);
  }
}

// A white 32-bit canvas to draw an item's image on, as the menu's paint would.
struct Canvas {
  MemoryDc dc{CreateCompatibleDC(nullptr)};
  BitmapHandle bitmap;
  std::uint32_t* bits = nullptr;
  Canvas() {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(info.bmiHeader), 40, -30, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* memory = nullptr;
    bitmap.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0));
    bits = static_cast<std::uint32_t*>(memory);
    std::fill(bits, bits + 40 * 30, 0x00FFFFFFu);
    SelectObject(dc.Get(), bitmap.Get());
  }
  ~Canvas() { SelectObject(dc.Get(), GetStockObject(DEFAULT_GUI_FONT)); }
  std::uint32_t At(int x, int y) {
    GdiFlush();
    return bits[y * 40 + x] & 0xFFFFFF;
  }
};

// An image cell's item data as the renderer gives it on a monitor of the system's scale: the
// index, and the 18-pixel size above bit 24.
ULONG_PTR CellOf(int image) { return static_cast<ULONG_PTR>(image) | ULONG_PTR{18} << 24; }

// What a menu of the renderer's asks its owner to draw: an image index in a place of the canvas.
DRAWITEMSTRUCT DrawOf(const MenuRenderer& renderer, const Canvas& canvas, RECT place, int image, UINT state = 0) {
  DRAWITEMSTRUCT draw{};
  draw.CtlType = ODT_MENU;
  draw.hwndItem = reinterpret_cast<HWND>(renderer.Root());
  draw.hDC = canvas.dc.Get();
  draw.rcItem = place;
  draw.itemData = CellOf(image);
  draw.itemState = state;
  return draw;
}

bool Near(std::uint32_t rgb, std::uint32_t expected) {
  for (int shift : {0, 8, 16}) {
    const int a = rgb >> shift & 0xFF, b = expected >> shift & 0xFF;
    if (a - b > 2 || b - a > 2) return false;
  }
  return true;
}

TEST(MenuRendererTest, DrawingBlendsTheImageCentredInItsPlace) {
  Fixture f;
  f.Add(f.menu.Items(), "a", 1);
  f.Add(f.menu.Items(), "b", 0);
  auto renderer = f.Render();
  Canvas canvas;
  DRAWITEMSTRUCT draw = DrawOf(*renderer, canvas, {10, 5, 30, 25}, 1);  // 20 x 20: the 18 x 18 image sits one pixel in
  EXPECT_TRUE(renderer->Draw(draw));
  // 0x80FF4020 over white; transparent pixels leave the white.
  EXPECT_TRUE(Near(canvas.At(11 + 1, 6 + 2), 0xFF9F8F)) << std::hex << canvas.At(12, 8);
  EXPECT_EQ(canvas.At(11, 6), 0xFFFFFFu);
  EXPECT_EQ(canvas.At(10, 5), 0xFFFFFFu);

  draw.itemData = CellOf(0);
  EXPECT_TRUE(renderer->Draw(draw));
  EXPECT_EQ(canvas.At(11, 6), 0x102030u);
  EXPECT_EQ(canvas.At(28, 23), 0x102030u);
  EXPECT_EQ(canvas.At(29, 24), 0xFFFFFFu);
  EXPECT_EQ(f.bitmaps.Made(), 2);

  DRAWITEMSTRUCT other = draw;
  other.CtlType = ODT_BUTTON;
  EXPECT_FALSE(renderer->Draw(other));

  // An owner-drawn item of a menu not of this tree (the shell's "Send to") is left to its owner.
  const MenuHandle shells(CreatePopupMenu());
  other = draw;
  other.hwndItem = reinterpret_cast<HWND>(shells.Get());
  std::fill(canvas.bits, canvas.bits + 40 * 30, 0x00FFFFFFu);
  EXPECT_FALSE(renderer->Draw(other));
  EXPECT_EQ(canvas.At(11, 6), 0xFFFFFFu);
}

TEST(MenuRendererTest, UnderWineAnItemWithoutAnImageKeepsAnEmptyCellBesideImages) {
  // Wine lays an item without an image out narrower by the images' width, yet draws its caption
  // past them, so the caption's end would be cut off. A level without images is left as it is.
  EXPECT_TRUE(SystemNarrowsItemsWithoutImages());
  Fixture f;
  f.Add(f.menu.Items(), "a", 1);
  f.Add(f.menu.Items(), "none").Checked = true;
  f.Add(f.menu.Items(), "-");
  TMenuItem& plain = f.Add(f.menu.Items(), "plain");
  f.Add(plain, "x");
  f.Add(plain, "y").Checked = true;
  f.Add(plain, "hidden", 0).Visible = false;
  auto renderer = f.Render();
  const auto entries = Read(renderer->Root());
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[1].bitmap, HBMMENU_CALLBACK);
  EXPECT_EQ(entries[1].state & MFS_CHECKED, static_cast<UINT>(MFS_CHECKED)) << "the check mark stays";
  EXPECT_EQ(entries[2].bitmap, nullptr) << "a separator has no cell";
  EXPECT_EQ(entries[3].bitmap, HBMMENU_CALLBACK);

  MEASUREITEMSTRUCT measure{};
  measure.CtlType = ODT_MENU;
  measure.itemData = entries[1].data;
  EXPECT_TRUE(renderer->Measure(measure));
  EXPECT_EQ(measure.itemWidth, 18u);
  EXPECT_EQ(measure.itemHeight, 18u);
  Canvas canvas;
  DRAWITEMSTRUCT draw = DrawOf(*renderer, canvas, {0, 0, 18, 18}, 0);
  draw.itemData = entries[1].data;
  EXPECT_TRUE(renderer->Draw(draw));
  for (const POINT p : {POINT{0, 0}, POINT{9, 9}, POINT{17, 17}}) EXPECT_EQ(canvas.At(p.x, p.y), 0xFFFFFFu);
  EXPECT_EQ(f.bitmaps.Made(), 0);

  // A level that shows no image (its only one is hidden) keeps no cells.
  ASSERT_TRUE(renderer->Opening(entries[3].sub_menu));
  const auto plainEntries = Read(entries[3].sub_menu);
  ASSERT_EQ(plainEntries.size(), 2u);
  for (const Entry& entry : plainEntries) EXPECT_EQ(entry.bitmap, nullptr);
}

TEST(MenuRendererTest, ADisabledItemsImageIsFaded) {
  Fixture f;
  f.Add(f.menu.Items(), "b", 0).Enabled = false;
  auto renderer = f.Render();
  Canvas canvas;
  renderer->Draw(DrawOf(*renderer, canvas, {0, 0, 18, 18}, 0, ODS_GRAYED | ODS_DISABLED));
  const std::uint32_t faded = canvas.At(5, 5);
  EXPECT_NE(faded, 0x102030u);
  EXPECT_NE(faded, 0xFFFFFFu);
}

TEST(MenuBitmapsTest, OneSharedPremultipliedBitmapPerIndex) {
  TImageList images(nullptr, 18, 18);
  images.Add(Pixels(18, 18, 0xFF102030));
  Pixels half(18, 18, 0);
  half.At(1, 2) = 0x80FF4020;
  images.Add(half);
  MenuBitmaps bitmaps;
  bitmaps.Use(&images);
  const HBITMAP first = bitmaps.Bitmap(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(bitmaps.Bitmap(1), first);
  EXPECT_EQ(bitmaps.Made(), 1);
  // 0x80FF4020 premultiplied by 128/255.
  EXPECT_EQ(PixelOf(first, 1, 2), 0x80802010u);
  EXPECT_EQ(PixelOf(first, 0, 0), 0u);
  EXPECT_EQ(PixelOf(bitmaps.Bitmap(0), 5, 5), 0xFF102030u);
  EXPECT_EQ(bitmaps.Bitmap(2), nullptr);
  EXPECT_EQ(bitmaps.Bitmap(-1), nullptr);
  EXPECT_FALSE(bitmaps.Has(2));
  EXPECT_TRUE(bitmaps.Has(1));
}

TEST(MenuBitmapsTest, BitmapsLastAcrossPopupsUntilTheIndicesChangeMeaning) {
  TImageList images(nullptr, 18, 18);
  images.Add(Pixels(18, 18, 0xFF102030));
  MenuBitmaps bitmaps;
  bitmaps.Use(&images);
  bitmaps.Bitmap(0);
  bitmaps.Use(&images);
  bitmaps.Bitmap(0);
  EXPECT_EQ(bitmaps.Made(), 1);
  images.Add(Pixels(18, 18, 0xFFFFFFFF));
  images.Delete(1);
  bitmaps.Use(&images);
  bitmaps.Bitmap(0);
  EXPECT_EQ(bitmaps.Made(), 2);
  TImageList other(nullptr, 18, 18);
  other.Add(Pixels(18, 18, 0xFF000000));
  bitmaps.Use(&other);
  EXPECT_EQ(PixelOf(bitmaps.Bitmap(0), 0, 0), 0xFF000000u);
}

// How many of the bitmaps are alive: each is a GDI object until it is deleted.
std::size_t Alive(const std::unordered_set<HBITMAP>& bitmaps) {
  return static_cast<std::size_t>(std::count_if(bitmaps.begin(), bitmaps.end(),
                                                [](HBITMAP bitmap) { return GetObjectType(bitmap) == OBJ_BITMAP; }));
}

// A monitor like the one at the origin, at 150 % where that one is at 100 %.
platform::Monitor ScaledByHalfAgain(platform::Monitor monitor) {
  monitor.dpi = monitor.dpi * 3 / 2;
  monitor.smallIconSize = monitor.smallIconSize * 3 / 2;
  return monitor;
}

// A tree of many levels, each item with a picture of its own, browsed one level after another as
// a user looking for a program does: the bitmaps, each a GDI object, stay bounded, and those of
// the levels open stay; on one monitor, and with levels opening by turns on monitors of two
// scales (a laptop at 150 % beside a screen at 100 %), whose pictures differ in size.
TEST(MenuBitmapsTest, BrowsingMoreLevelsThanTheCacheHoldsKeepsTheGdiObjectsBounded) {
  constexpr int Levels = 40;
  constexpr int PerLevel = 100;
  static_assert(Levels * PerLevel > 3 * MenuBitmaps::Kept);
  struct Case {
    const char* name;
    bool systemBlends;  // Windows: item bitmaps made as a level fills; Wine: drawn by the owner
    bool twoScales;
  };
  for (const Case& c : {Case{"item bitmaps", true, false}, Case{"drawn by the owner", false, false},
                        Case{"item bitmaps, two scales", true, true},
                        Case{"drawn by the owner, two scales", false, true}}) {
    SCOPED_TRACE(c.name);
    Fixture f;
    for (int level = 0; level < Levels; ++level) {
      TMenuItem& folder = f.Add(f.menu.Items(), "folder" + std::to_string(level), 0);
      for (int i = 0; i < PerLevel; ++i) {
        f.Add(folder, "p" + std::to_string(i), f.images.Add(Pixels(18, 18, 0xFF000000u | (level << 8) | i)));
      }
    }
    f.bitmaps.Use(f.menu.Images);
    const platform::Monitor system = MonitorAt(POINT{0, 0});
    MenuRenderer onSystem(f.menu, f.bitmaps, system, c.systemBlends);
    MenuRenderer onScaled(f.menu, f.bitmaps, ScaledByHalfAgain(system), c.systemBlends);
    // A sub-menu opens on its parent's monitor: odd levels on the other one.
    auto rendererOf = [&](int level) -> MenuRenderer& { return c.twoScales && level % 2 ? onScaled : onSystem; };
    Canvas canvas;
    std::unordered_set<HBITMAP> given;  // every picture's bitmap the menus were given or drew
    const DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    auto openIn = [&](MenuRenderer& renderer, int level) {
      const HMENU menu = GetSubMenu(renderer.Root(), level);
      EXPECT_TRUE(renderer.Opening(menu));
      for (const Entry& e : Read(menu)) {
        if (e.bitmap != HBMMENU_CALLBACK) {
          given.insert(e.bitmap);
          continue;
        }
        // The owner draws what the menu shows.
        DRAWITEMSTRUCT draw = DrawOf(renderer, canvas, {0, 0, 18, 18}, 0);
        draw.hwndItem = reinterpret_cast<HWND>(menu);
        draw.itemData = e.data;
        renderer.Draw(draw);
        given.insert(f.bitmaps.Bitmap(static_cast<int>(e.data & 0xFFFFFF), static_cast<int>(e.data >> 24)));
      }
      return menu;
    };
    auto open = [&](int level) { return openIn(rendererOf(level), level); };
    DWORD most = before;
    std::size_t mostHeld = 0;
    std::size_t mostAlive = 0;
    for (int level = 0; level < Levels; ++level) {
      const HMENU menu = open(level);
      mostHeld = std::max(mostHeld, f.bitmaps.Held());
      mostAlive = std::max(mostAlive, Alive(given));
      rendererOf(level).Closed(menu);
      most = std::max(most, GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
    }
    EXPECT_GE(f.bitmaps.Made(), Levels * PerLevel) << "every picture was shown";
    EXPECT_LE(mostHeld, MenuBitmaps::Kept + 2 * PerLevel) << "bitmaps held while browsing";
    // The blank bitmaps of both sizes besides.
    EXPECT_LE(mostAlive, MenuBitmaps::Kept + 2 * PerLevel + 2) << "bitmaps alive while browsing";
    EXPECT_LE(Alive(given), MenuBitmaps::Kept + 2) << "bitmaps alive with every level closed";
    // Windows counts the process's GDI objects; Wine's GetGuiResources answers 0, and there the
    // bitmaps alive tell it alone.
    // https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-getguiresources
    if (before > 0) {
      EXPECT_LT(most - before, MenuBitmaps::Kept + 2 * PerLevel) << "GDI objects while browsing";
    }

    // Two levels stay open while all the others open and close again: every picture of both
    // stays, none made again. One popup at a time, so one renderer: the one on the other monitor
    // when there are two, whose pictures must stay while the system's size is let go.
    MenuRenderer& renderer = rendererOf(1);
    const HMENU first = openIn(renderer, 0);
    const HMENU second = openIn(renderer, 1);
    for (int level = 2; level < Levels; ++level) renderer.Closed(openIn(renderer, level));
    const int made = f.bitmaps.Made();
    for (const HMENU menu : {first, second}) {
      const int level = menu == first ? 0 : 1;
      const auto entries = Read(menu);
      ASSERT_EQ(entries.size(), static_cast<std::size_t>(PerLevel));
      for (int i = 0; i < PerLevel; ++i) {
        SCOPED_TRACE(i);
        const ULONG_PTR data = entries[i].data;
        const HBITMAP bitmap = c.systemBlends ? entries[i].bitmap
                                              : f.bitmaps.Bitmap(static_cast<int>(data & 0xFFFFFF), static_cast<int>(data >> 24));
        EXPECT_EQ(PixelOf(bitmap, 3, 3), 0xFF000000u | (level << 8) | i);
      }
    }
    EXPECT_EQ(f.bitmaps.Made(), made);
  }
}

TEST(MenuRendererTest, SubMenusWaitWithAPlaceholderAndAreFilledAndReducedWhenTheyOpen) {
  Fixture f;
  const int later = f.images.AddPending();
  std::vector<std::vector<int>> wanted;
  f.images.OnWanted = [&](const std::vector<int>& images) { wanted.push_back(images); };
  TMenuItem& folder = f.Add(f.menu.Items(), "folder", 0);
  for (const char* caption : {"-", "x", "-", "-", "y", "-"}) f.Add(folder, caption, later);
  f.Add(folder, "z", 1);
  TMenuItem& manual = f.Add(f.menu.Items(), "manual");
  manual.AutoLineReduction = TMenuAutoFlag::maManual;
  for (const char* caption : {"-", "m"}) f.Add(manual, caption);
  auto renderer = f.Render();

  const auto top = Read(renderer->Root());
  ASSERT_EQ(top.size(), 2u);
  ASSERT_NE(top[0].sub_menu, nullptr);
  EXPECT_EQ(top[0].bitmap, HBMMENU_CALLBACK);
  EXPECT_EQ(GetMenuItemCount(top[0].sub_menu), 1);
  EXPECT_TRUE(folder.Items(0).Visible) << "an unopened sub-menu is left as it is";
  EXPECT_TRUE(wanted.empty()) << "the top level shows no pending image";

  EXPECT_TRUE(renderer->Opening(top[0].sub_menu));
  EXPECT_EQ(Texts(top[0].sub_menu), (std::vector<std::wstring>{L"x", L"-", L"y", L"-", L"z"}));
  EXPECT_EQ(wanted, (std::vector<std::vector<int>>{{later, later}})) << "the pending images it shows, in order";
  EXPECT_TRUE(renderer->Opening(top[0].sub_menu)) << "opened again";
  const MenuHandle stranger(CreatePopupMenu());
  EXPECT_FALSE(renderer->Opening(stranger.Get())) << "not of this tree";
  EXPECT_EQ(GetMenuItemCount(top[0].sub_menu), 5) << "filled once";

  const auto inside = Read(top[0].sub_menu);
  EXPECT_EQ(renderer->Command(inside[2].id), &folder.Items(4));

  EXPECT_TRUE(renderer->Opening(top[1].sub_menu));
  EXPECT_EQ(Texts(top[1].sub_menu), (std::vector<std::wstring>{L"-", L"m"}));
}

TEST(MenuRendererTest, APendingImageIsABlankCellUntilItsPictureComes) {
  Fixture f;
  const int later = f.images.AddPending();
  f.Add(f.menu.Items(), "x", later);
  auto renderer = f.Render();
  Canvas canvas;
  const DRAWITEMSTRUCT draw = DrawOf(*renderer, canvas, {0, 0, 18, 18}, later);
  EXPECT_TRUE(renderer->Draw(draw));
  EXPECT_EQ(canvas.At(9, 9), 0xFFFFFFu);
  EXPECT_EQ(f.bitmaps.Made(), 0) << "no bitmap is kept for a picture that has not come";
  f.images.Fill(later, Pixels(18, 18, 0xFF00FF00));
  renderer->Draw(draw);
  EXPECT_EQ(canvas.At(9, 9), 0x00FF00u);
  EXPECT_EQ(f.bitmaps.Made(), 1);
}

TEST(MenuRendererTest, ALevelOpenedAgainAsksForItsPicturesAgain) {
  Fixture f;
  TMenuItem& c = f.Add(f.menu.Items(), "C", 0);
  TMenuItem& l = f.Add(f.menu.Items(), "L", 0);
  std::vector<int> ofC;
  std::vector<int> ofL;
  for (int i = 0; i < 3; ++i) ofC.push_back(f.Add(c, "c" + std::to_string(i), f.images.AddPending()).ImageIndex);
  for (int i = 0; i < 40; ++i) ofL.push_back(f.Add(l, "l" + std::to_string(i), f.images.AddPending()).ImageIndex);
  std::vector<std::vector<int>> wanted;
  f.images.OnWanted = [&](const std::vector<int>& images) { wanted.push_back(images); };
  auto renderer = f.Render();
  const auto top = Read(renderer->Root());

  renderer->Opening(top[0].sub_menu);
  renderer->Opening(top[1].sub_menu);
  renderer->Opening(top[0].sub_menu);
  EXPECT_EQ(wanted, (std::vector<std::vector<int>>{ofC, ofL, ofC})) << "the level opened last goes first";
  EXPECT_EQ(GetMenuItemCount(top[0].sub_menu), 3) << "filled once";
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
