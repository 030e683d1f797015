// How wide Windows draws popup menus, for the rule that keeps a menu within the screen.
#include <windows.h>

#include "platform/win32/Handle.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {

namespace {

// Around its caption and image every item keeps room for a check mark on the left and the
// sub-menu arrow on the right, each SM_CXMENUCHECK wide, and this much more. Measured from real
// menus under Wine (GetMenuItemRect): exact at 96 dpi, 3 and 6 pixels more than the menu at
// 144 and 192 dpi, never less.
constexpr int ItemPadding = 11;
// Between two columns of a menu with breaks.
constexpr int ColumnGap = 4;

// A memory DC with the menu font selected, kept for the run: a system-aware program's menu font
// does not change while it runs.
class MenuFontDc {
 public:
  MenuFontDc() : dc_(CreateCompatibleDC(nullptr)) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
      font_.Reset(CreateFontIndirectW(&metrics.lfMenuFont));
    }
    if (dc_ && font_) SelectObject(dc_.Get(), font_.Get());
  }
  HDC Get() const { return dc_.Get(); }

 private:
  // Declared first, destroyed last: the DC lets go of the font before the font is deleted.
  FontHandle font_;
  MemoryDc dc_;
};

int CaptionWidth(const std::string& caption) {
  static const MenuFontDc measure;
  const std::wstring text = Wide(caption);
  SIZE size{};
  if (!measure.Get() || !GetTextExtentPoint32W(measure.Get(), text.c_str(), static_cast<int>(text.size()), &size)) {
    return 0;
  }
  return size.cx;
}

}  // namespace

int Win32Platform::MenuItemWidth(const std::string& caption, int imageWidth) {
  return CaptionWidth(caption) + imageWidth + 2 * GetSystemMetrics(SM_CXMENUCHECK) + ItemPadding;
}

platform::MenuSpacing Win32Platform::PopupMenuSpacing() {
  return {ColumnGap, 2 * GetSystemMetrics(SM_CXFIXEDFRAME)};
}

}  // namespace kanpyon::win32
