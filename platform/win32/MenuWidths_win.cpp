#include "platform/win32/MenuWidths_win.h"

#include "platform/win32/Monitor_win.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {

namespace {

// Around its caption and image every item keeps room for a check mark on the left and the
// sub-menu arrow on the right, each SM_CXMENUCHECK wide, and this much more. Measured from real
// menus under Wine (GetMenuItemRect) with two menu fonts at 96, 144 and 192 dpi: never less
// than the menu, and at most 14 pixels more an item.
constexpr int ItemPadding = 11;
// Between two columns of a menu with breaks.
constexpr int ColumnGap = 4;

}  // namespace

MenuMeasure::MenuMeasure(int dpi)
    : dc_(CreateCompatibleDC(nullptr)),
      checkWidth_(SystemMetricForDpi(SM_CXMENUCHECK, dpi)),
      frameWidth_(SystemMetricForDpi(SM_CXFIXEDFRAME, dpi)) {
  NONCLIENTMETRICSW metrics;
  if (NonClientMetricsForDpi(metrics, dpi)) font_.Reset(CreateFontIndirectW(&metrics.lfMenuFont));
  if (dc_ && font_) SelectObject(dc_.Get(), font_.Get());
}

int MenuMeasure::CaptionWidth(const std::string& caption) {
  // An ASCII caption's bytes are its UTF-16 units, and most captions are nothing else.
  int width = 0;
  for (const char byte : caption) {
    const auto unit = static_cast<unsigned char>(byte);
    if (unit >= 0x80) return MeasuredWidth(Wide(caption));
    width += Advance(unit);
  }
  return width;
}

int MenuMeasure::MeasuredWidth(const std::wstring& text) {
  int width = 0;
  for (wchar_t c : text) {
    if (IS_HIGH_SURROGATE(c) || IS_LOW_SURROGATE(c)) return TextWidth(text);
    width += Advance(c);
  }
  return width;
}

int MenuMeasure::Advance(wchar_t c) {
  short& known = advances_[static_cast<std::size_t>(c)];
  if (known < 0) known = static_cast<short>(TextWidth(std::wstring(1, c)));
  return known;
}

int MenuMeasure::TextWidth(const std::wstring& text) const {
  SIZE size{};
  if (!dc_ || !GetTextExtentPoint32W(dc_.Get(), text.c_str(), static_cast<int>(text.size()), &size)) return 0;
  return size.cx;
}

int Win32Platform::MenuItemWidth(const std::string& caption, int imageWidth, int dpi) {
  MenuMeasure& measure = menuMeasures_.At(dpi);
  return measure.CaptionWidth(caption) + imageWidth + 2 * measure.CheckWidth() + ItemPadding;
}

platform::MenuSpacing Win32Platform::PopupMenuSpacing(int dpi) {
  return {ColumnGap, 2 * menuMeasures_.At(dpi).FrameWidth()};
}

}  // namespace kanpyon::win32
