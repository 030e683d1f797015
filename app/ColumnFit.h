// A menu level's columns, laid out when the level is about to show, for the monitor it opens
// on: a column break after every MaxRows entries (seven rows fewer at the top level, where the
// fixed items follow), then, when those columns would be wider than the monitor's work area,
// no breaks at all: one column, which the system scrolls with its own arrows, so every item
// stays within reach. A level that fits keeps its columns exactly.
#pragma once

#include "platform/Platform.h"
#include "ui/MenuItem.h"

namespace kanpyon {

// The rows per column on a monitor: its work area's height divided by the row height of its
// dpi (MenuRowHeight).
int RowsPerColumn(const platform::Monitor& monitor);

// The width the level's visible items take on the screen in their columns, as the platform
// draws them beside images imageWidth pixels wide at dpi. Measuring stops once the width is past
// limit; the value returned is then past it too.
int ColumnsWidth(const TMenuItem& level, int imageWidth, int dpi, int limit, platform::Platform& platform);

// Sets the breaks of the level's entries (the items made for folder entries; the fixed items
// keep none) by the row rule for maxRows: a bar break on the entry that is one past maxRows in
// its column, counting the first column's start as 0. At the top level only the entries before
// the fixed items break, and each column counts seven rows more, and one more for each added
// folder's sub-menu shown among the fixed items.
void BreakColumns(TMenuItem& level, bool topLevel, int maxRows);

// Takes the column breaks out of the level's items when its columns are wider than width
// pixels. A level without breaks is not measured.
void FitColumnsToWidth(TMenuItem& level, int imageWidth, int dpi, int width, platform::Platform& platform);

// Both, for the monitor the level opens on, with images imageWidth pixels wide there; returns
// the rows per column used.
int LayOutColumns(TMenuItem& level, bool topLevel, const platform::Monitor& monitor, int imageWidth,
                  platform::Platform& platform);

}  // namespace kanpyon
