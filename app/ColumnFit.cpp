#include "app/ColumnFit.h"

#include <algorithm>

namespace kanpyon {

int ColumnsWidth(const TMenuItem& level, int imageWidth, int limit, platform::Platform& platform) {
  const platform::MenuSpacing spacing = platform.PopupMenuSpacing();
  int width = spacing.frame;  // the columns before the current one, and the frame
  int column = 0;             // the widest item of the current column so far
  bool first = true;
  for (int i = 0; i < level.Count(); ++i) {
    const TMenuItem& item = level.Items(i);
    if (!item.Visible) continue;
    // A break on the first visible item starts no column.
    if (!first && item.Break != TMenuBreak::mbNone) {
      width += column + spacing.columnGap;
      column = 0;
      if (width > limit) return width;
    }
    first = false;
    if (!item.IsLine()) column = std::max(column, platform.MenuItemWidth(item.Caption, imageWidth));
  }
  return width + column;
}

void FitColumnsToScreen(TMenuItem& level, int imageWidth, int screenWidth, platform::Platform& platform) {
  if (!HasColumnBreaks(level) || ColumnsWidth(level, imageWidth, screenWidth, platform) <= screenWidth) return;
  for (int i = 0; i < level.Count(); ++i) level.Items(i).Break = TMenuBreak::mbNone;
}

}  // namespace kanpyon
