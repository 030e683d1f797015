// One bitmap onto the clipboard as CF_BITMAP.
#include <windows.h>

#include "platform/win32/Handle.h"
#include "platform/win32/MainWindow.h"
#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {

namespace {

// A device-dependent copy of the picture, as CF_BITMAP carries it; null when one of that size
// cannot be made.
BitmapHandle DeviceBitmap(const Pixels& picture) {
  const ScreenDc screen;
  BitmapHandle bitmap(CreateCompatibleBitmap(screen.Get(), picture.width, picture.height));
  if (!bitmap) return bitmap;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;  // rows top-down, as Pixels keeps them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // 0xAARRGGBB in memory is the DIB's blue, green, red, unused.
  if (SetDIBits(screen.Get(), bitmap.Get(), 0, UINT(picture.height), picture.argb.data(), &info, DIB_RGB_COLORS) !=
      picture.height) {
    bitmap.Reset();
  }
  return bitmap;
}

// OpenClipboard, and CloseClipboard on leaving.
class ClipboardSession {
 public:
  explicit ClipboardSession(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
  ~ClipboardSession() {
    if (open_) CloseClipboard();
  }
  ClipboardSession(const ClipboardSession&) = delete;
  ClipboardSession& operator=(const ClipboardSession&) = delete;
  bool IsOpen() const { return open_; }

 private:
  bool open_;
};

}  // namespace

platform::ClipboardResult Win32Platform::SetClipboardBitmap(const Pixels& picture) {
  BitmapHandle bitmap = DeviceBitmap(picture);
  if (!bitmap) return platform::ClipboardResult::TooLarge;
  // With no owner window EmptyClipboard would leave the clipboard ownerless and SetClipboardData
  // would fail.
  const ClipboardSession session(MainWindowHandle());
  if (!session.IsOpen()) return platform::ClipboardResult::Busy;
  // Without the emptying the bitmap would join the old contents instead of replacing them; a
  // failure here still leaves those contents whole.
  if (!EmptyClipboard()) return platform::ClipboardResult::Busy;
  // The clipboard owns the bitmap once it has taken it. A refusal comes after the emptying, which
  // cannot be undone.
  if (!SetClipboardData(CF_BITMAP, bitmap.Get())) return platform::ClipboardResult::Busy;
  bitmap.Release();
  return platform::ClipboardResult::Ok;
}

}  // namespace kanpyon::win32
