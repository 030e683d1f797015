// The shell icons' pixels and the clipboard of the real platform, under Wine or Windows.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "app/IconSheet.h"
#include "app/EntryActions.h"
#include "platform/win32/Handle.h"
#include "platform/win32/HiddenWindow.h"
#include "platform/win32/IconPixels.h"
#include "platform/win32/ShellIcons_win.h"
#include "ui/Bitmap.h"
#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {
namespace {

BitmapHandle ColourBitmap(int size, const std::vector<std::uint32_t>& pixels) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = size;
  info.bmiHeader.biHeight = -size;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  BitmapHandle bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  std::memcpy(bits, pixels.data(), pixels.size() * sizeof(std::uint32_t));
  return bitmap;
}

// A 1-bit mask, set where transparent() says so.
template <typename F>
BitmapHandle MaskBitmap(int size, F transparent) {
  const int stride = (size + 15) / 16 * 2;
  std::vector<BYTE> rows(std::size_t(stride) * std::size_t(size), 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (transparent(x, y)) rows[std::size_t(y * stride + x / 8)] |= BYTE(0x80 >> (x % 8));
    }
  }
  return BitmapHandle(CreateBitmap(size, size, 1, 1, rows.data()));
}

IconHandle MakeIcon(const BitmapHandle& colour, const BitmapHandle& mask) {
  ICONINFO parts{TRUE, 0, 0, mask.Get(), colour.Get()};
  return IconHandle(CreateIconIndirect(&parts));
}

TEST(IconPixelsTest, AlphaIconKeepsItsAlpha) {
  std::vector<std::uint32_t> pixels(32 * 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) pixels[std::size_t(y * 32 + x)] = y < 16 ? 0xFFFF0000 : x < 16 ? 0x00000000 : 0x80FF0000;
  }
  const BitmapHandle colour = ColourBitmap(32, pixels);
  const BitmapHandle mask = MaskBitmap(32, [](int, int) { return false; });
  const IconHandle icon = MakeIcon(colour, mask);
  const Pixels got = IconCanvas().Render(icon.Get(), 32, 32);
  ASSERT_EQ(got.width, 32);
  ASSERT_EQ(got.height, 32);
  EXPECT_EQ(got.At(3, 3), 0xFFFF0000u);
  EXPECT_EQ(got.At(3, 20) >> 24, 0u);
  EXPECT_EQ(got.At(20, 20), 0x80FF0000u);
}

TEST(IconPixelsTest, MaskIconIsOpaqueWhereTheMaskIsClear) {
  std::vector<std::uint32_t> pixels(48 * 48, 0x000000FF);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 24; ++x) pixels[std::size_t(y * 48 + x)] = 0;
  }
  const BitmapHandle colour = ColourBitmap(48, pixels);
  const BitmapHandle mask = MaskBitmap(48, [](int x, int) { return x < 24; });
  const IconHandle icon = MakeIcon(colour, mask);
  const Pixels got = IconCanvas().Render(icon.Get(), 48, 48);
  ASSERT_EQ(got.width, 48);
  ASSERT_EQ(got.height, 48);
  EXPECT_EQ(got.At(3, 3), 0u);
  EXPECT_EQ(got.At(30, 40), 0xFF0000FFu);
}

TEST(IconPixelsTest, MonochromeIconGivesBlackAndWhite) {
  // AND mask: left half transparent. XOR picture: white in the lower right quarter.
  BYTE andBits[32 * 4];
  BYTE xorBits[32 * 4];
  for (int y = 0; y < 32; ++y) {
    for (int b = 0; b < 4; ++b) {
      andBits[y * 4 + b] = b < 2 ? 0xFF : 0x00;
      xorBits[y * 4 + b] = b >= 2 && y >= 16 ? 0xFF : 0x00;
    }
  }
  const IconHandle icon(CreateIcon(nullptr, 32, 32, 1, 1, andBits, xorBits));
  const Pixels got = IconCanvas().Render(icon.Get(), 32, 32);
  ASSERT_EQ(got.width, 32);
  ASSERT_EQ(got.height, 32);
  EXPECT_EQ(got.At(3, 3), 0u);
  EXPECT_EQ(got.At(20, 3), 0xFF000000u);
  EXPECT_EQ(got.At(20, 20), 0xFFFFFFFFu);
}

TEST(IconPixelsTest, SemiTransparentPixelsComeBackWithinOne) {
  // Every alpha from 0 to 255, four times, each with other colours.
  std::vector<std::uint32_t> pixels(32 * 32);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = std::uint32_t(i % 256) << 24 | std::uint32_t(i * 37 % 256) << 16 | std::uint32_t(i * 91 % 256) << 8 |
                std::uint32_t(i * 13 % 256);
  }
  const BitmapHandle colour = ColourBitmap(32, pixels);
  const BitmapHandle mask = MaskBitmap(32, [](int, int) { return false; });
  const IconHandle icon = MakeIcon(colour, mask);
  const Pixels got = IconCanvas().Render(icon.Get(), 32, 32);
  ASSERT_EQ(got.argb.size(), pixels.size());
  const auto channel = [](std::uint32_t pixel, int shift) { return int(pixel >> shift & 0xFF); };
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    SCOPED_TRACE(i);
    const int alpha = channel(pixels[i], 24);
    const int gotAlpha = channel(got.argb[i], 24);
    if (alpha == 0) {
      EXPECT_EQ(got.argb[i], 0u);
      continue;
    }
    EXPECT_NEAR(gotAlpha, alpha, 1);
    for (int shift = 0; shift < 24; shift += 8) {
      // What a drawing of the pixel adds to its background: premultiplied colour.
      EXPECT_NEAR(channel(got.argb[i], shift) * gotAlpha / 255.0, channel(pixels[i], shift) * alpha / 255.0, 1.0);
      if (alpha >= 128) {
        EXPECT_NEAR(channel(got.argb[i], shift), channel(pixels[i], shift), 1);
      }
    }
  }
}

TEST(IconPixelsTest, InvertingPixelsComeOutAsTheyShowOverBlack) {
  // Mask set everywhere: the colour inverts what lies below, fully on the left, a little on the right.
  std::vector<std::uint32_t> pixels(32 * 32, 0x00303030);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 16; ++x) pixels[std::size_t(y * 32 + x)] = 0x00FFFFFF;
  }
  const BitmapHandle colour = ColourBitmap(32, pixels);
  const BitmapHandle mask = MaskBitmap(32, [](int, int) { return true; });
  const IconHandle icon = MakeIcon(colour, mask);
  const Pixels got = IconCanvas().Render(icon.Get(), 32, 32);
  ASSERT_EQ(got.width, 32);
  EXPECT_EQ(got.At(3, 3), 0xFFFFFFFFu);
  // 0x30 over black, 0xCF over white: alpha 0x60, colour 0x30 * 255 / 0x60.
  EXPECT_EQ(got.At(20, 3), 0x60808080u);
}

TEST(IconPixelsTest, NoIconGivesNothing) { EXPECT_TRUE(IconCanvas().Render(nullptr, 16, 16).Empty()); }

TEST(ShellIconTest, IconsByNameComeAtTheSystemSizes) {
  Win32Platform platform;
  struct Case {
    platform::IconSize size;
    int pixels;
  };
  const Case cases[] = {{platform::IconSize::Large, platform.LargeIconSize()},
                        {platform::IconSize::Small, GetSystemMetrics(SM_CXSMICON)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pixels);
    // The file does not exist: the shell answers for the name.
    const auto icon = platform.ShellFileIcon("C:\\nowhere\\\x95\x5C.txt", c.size, platform::IconSource::Name);
    ASSERT_TRUE(icon);
    EXPECT_NE(icon->Handle(), 0u);
    // The icon itself is at that size, not only its rendering.
    ICONINFO parts{};
    ASSERT_TRUE(GetIconInfo(reinterpret_cast<HICON>(std::uintptr_t(icon->Handle())), &parts));
    const BitmapHandle iconMask(parts.hbmMask);
    const BitmapHandle iconColour(parts.hbmColor);
    BITMAP shape{};
    ASSERT_TRUE(GetObjectW(iconMask.Get(), sizeof shape, &shape));
    EXPECT_EQ(shape.bmWidth, c.pixels);
    const Pixels got = icon->Render();
    EXPECT_EQ(got.width, c.pixels);
    EXPECT_EQ(got.height, c.pixels);
    int opaque = 0;
    for (const std::uint32_t pixel : got.argb) opaque += (pixel >> 24) == 0xFF;
    EXPECT_GT(opaque, 0);
  }
}

struct NoSink final : platform::MainWindowSink {
  bool CloseQuery() override { return true; }
};

// The clipboard's CF_DIB read back, as top-down 0x00RRGGBB.
Pixels ClipboardPicture() {
  Pixels out;
  if (!OpenClipboard(nullptr)) return out;
  if (HANDLE data = GetClipboardData(CF_DIB)) {
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(data));
    const int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    out = Pixels(header->biWidth, height, 0);
    // BI_BITFIELDS puts three colour masks before the bits.
    const auto* bits = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const BYTE*>(header) + header->biSize +
                                                              (header->biCompression == BI_BITFIELDS ? 12 : 0));
    for (int y = 0; y < height; ++y) {
      const int row = header->biHeight < 0 ? y : height - 1 - y;
      for (int x = 0; x < out.width; ++x) out.At(x, y) = bits[std::size_t(row * out.width + x)] & 0x00FFFFFF;
    }
    GlobalUnlock(data);
  }
  CloseClipboard();
  return out;
}

class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override { platform_.CreateMainWindow(sink_); }

  NoSink sink_;
  Win32Platform platform_;
};

TEST_F(ClipboardTest, PictureReplacesTheContentsPixelForPixel) {
  ASSERT_TRUE(OpenClipboard(platform_.MainWindowHandle()));
  EmptyClipboard();
  HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 4);
  std::memcpy(GlobalLock(text), L"x", 4);
  GlobalUnlock(text);
  SetClipboardData(CF_UNICODETEXT, text);
  CloseClipboard();

  Pixels picture(20, 10, White);
  for (int x = 0; x < 20; ++x) picture.At(x, 2) = 0xFF102030;
  picture.At(19, 9) = 0xFFC08040;
  ASSERT_EQ(platform_.SetClipboardBitmap(picture), platform::ClipboardResult::Ok);

  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_PALETTE));
  const Pixels got = ClipboardPicture();
  ASSERT_EQ(got.width, 20);
  ASSERT_EQ(got.height, 10);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) ASSERT_EQ(got.At(x, y), picture.At(x, y) & 0x00FFFFFF) << x << ", " << y;
  }
}

TEST_F(ClipboardTest, BusyClipboardKeepsItsContents) {
  ASSERT_EQ(platform_.SetClipboardBitmap(Pixels(7, 5, 0xFF00FF00)), platform::ClipboardResult::Ok);
  HANDLE holding = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread holder([&] {
    // Another program holding the clipboard open.
    const WindowHandle window(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
    OpenClipboard(window.Get());
    SetEvent(holding);
    WaitForSingleObject(release, INFINITE);
    CloseClipboard();
  });
  WaitForSingleObject(holding, INFINITE);
  const auto result = platform_.SetClipboardBitmap(Pixels(3, 3, 0xFF000000));
  SetEvent(release);
  holder.join();
  CloseHandle(holding);
  CloseHandle(release);

  EXPECT_EQ(result, platform::ClipboardResult::Busy);
  const Pixels got = ClipboardPicture();
  EXPECT_EQ(got.width, 7);
  EXPECT_EQ(got.height, 5);
}

TEST_F(ClipboardTest, TallestIconSheetFitsOnTheClipboard) {
  const int height = MaxSheetHeight / SheetCell * SheetCell;
  Pixels sheet(SheetColumns * SheetCell, height, White);
  sheet.At(5, height - 1) = 0xFF0000FF;
  ASSERT_EQ(platform_.SetClipboardBitmap(sheet), platform::ClipboardResult::Ok);
  const Pixels got = ClipboardPicture();
  ASSERT_EQ(got.width, 320);
  ASSERT_EQ(got.height, height);
  EXPECT_EQ(got.At(5, height - 1), 0x000000FFu);
  EXPECT_EQ(got.At(6, height - 1), 0x00FFFFFFu);
}

TEST_F(ClipboardTest, PictureTooLargeForABitmapLeavesTheClipboardAlone) {
  ASSERT_EQ(platform_.SetClipboardBitmap(Pixels(7, 5, 0xFF00FF00)), platform::ClipboardResult::Ok);
  // Only the size is looked at: no bitmap of 40000 x 40000 can be made in a 32-bit process, so
  // the (missing) pixels are never read.
  Pixels huge;
  huge.width = 40000;
  huge.height = 40000;
  EXPECT_EQ(platform_.SetClipboardBitmap(huge), platform::ClipboardResult::TooLarge);
  EXPECT_EQ(ClipboardPicture().width, 7);
}

// A window of this thread that counts what is posted to it, as the tray's window hears clicks.
constexpr UINT WM_COUNTED = WM_APP + 7;
int counted = 0;
LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != WM_COUNTED) return DefWindowProcW(window, message, wparam, lparam);
  ++counted;
  return 0;
}

TEST_F(ClipboardTest, TheIconSheetKeepsTheMessagesMovingAndShowsWhatTheShellGives) {
  constexpr int Entries = 200;
  std::vector<Entry> registry;
  for (int i = 0; i < Entries; ++i) {
    Entry entry;
    entry.path = "C:\\nowhere\\" + std::to_string(i) + (i % 2 ? ".txt" : ".exe");
    entry.kind = i % 2 ? EntryKind::Other : EntryKind::Exe;
    entry.ownIcon = true;
    registry.push_back(entry);
  }
  const WindowHandle window(CreateHiddenWindow(L"KanpyonTestCounting", CountingProc, HWND_MESSAGE, nullptr));
  ASSERT_TRUE(window);
  counted = 0;
  ASSERT_TRUE(PostMessageW(window.Get(), WM_COUNTED, 0, 0));
  CopyIconSheet(platform_, registry, 12 + Entries);
  EXPECT_EQ(counted, 1) << "what was posted to the UI thread ran while the icons came";

  const Pixels got = ClipboardPicture();
  ASSERT_EQ(got.width, SheetColumns * SheetCell);
  ASSERT_EQ(got.height, (Entries + 1 + SheetColumns - 1) / SheetColumns * SheetCell);
  for (int i = 0; i < Entries; i += 37) {
    SCOPED_TRACE(registry[std::size_t(i)].path);
    TBitmap cell;
    DrawFileIcon(platform_, cell, FetchShellIcon(registry[std::size_t(i)].path, platform::IconSize::Large,
                                                 i % 2 ? platform::IconSource::Name : platform::IconSource::OwnFile,
                                                 std::make_shared<IconCanvas>()));
    const Pixels& want = cell.Picture();
    const int left = i % SheetColumns * SheetCell;
    const int top = i / SheetColumns * SheetCell;
    for (int y = 0; y < SheetCell; ++y) {
      for (int x = 0; x < SheetCell; ++x) ASSERT_EQ(got.At(left + x, top + y), want.At(x, y) & 0x00FFFFFF) << x << ", " << y;
    }
  }
}

}  // namespace
}  // namespace kanpyon::win32
