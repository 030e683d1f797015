#include "app/ColumnFit.h"

#include <algorithm>

#include "app/DisplayScale.h"

namespace kanpyon {

namespace {

// Rows a top-level column leaves free for the fixed items below the user's entries.
constexpr int FixedRows = 7;

}  // namespace

int RowsPerColumn(const platform::Monitor& monitor) {
  return std::max(0, monitor.work.Height()) / MenuRowHeight(monitor.dpi);
}

int ColumnsWidth(const TMenuItem& level, int imageWidth, int dpi, int limit, platform::Platform& platform) {
  const platform::MenuSpacing spacing = platform.PopupMenuSpacing(dpi);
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
    if (!item.IsLine()) column = std::max(column, platform.MenuItemWidth(item.Caption, imageWidth, dpi));
  }
  return width + column;
}

void BreakColumns(TMenuItem& level, bool topLevel, int maxRows) {
  // At the top level the user folder's entries come first; what follows them (the fixed items,
  // and the added folders' sub-menus among them) stands below the last of them in its column.
  int entries = level.Count();
  int fixedRows = FixedRows;
  if (topLevel) {
    entries = 0;
    while (entries < level.Count() && level.Items(entries).Entry) ++entries;
    for (int i = entries; i < level.Count(); ++i) fixedRows += level.Items(i).Entry && level.Items(i).Visible;
  }
  int rows = 0;
  for (int i = 0; i < entries; ++i) {
    TMenuItem& item = level.Items(i);
    if (!item.Entry) continue;
    item.Break = TMenuBreak::mbNone;
    ++rows;
    if (topLevel ? rows + fixedRows > maxRows : rows > maxRows) {
      item.Break = TMenuBreak::mbBarBreak;
      rows = 0;
    }
  }
}

void FitColumnsToWidth(TMenuItem& level, int imageWidth, int dpi, int width, platform::Platform& platform) {
  if (!HasColumnBreaks(level) || ColumnsWidth(level, imageWidth, dpi, width, platform) <= width) return;
  for (int i = 0; i < level.Count(); ++i) level.Items(i).Break = TMenuBreak::mbNone;
}

int LayOutColumns(TMenuItem& level, bool topLevel, const platform::Monitor& monitor, int imageWidth,
                  platform::Platform& platform) {
  const int rows = RowsPerColumn(monitor);
  BreakColumns(level, topLevel, rows);
  // At the top level the fixed items below the entries continue their last column.
  FitColumnsToWidth(level, imageWidth, monitor.dpi, monitor.work.Width(), platform);
  return rows;
}

}  // namespace kanpyon
