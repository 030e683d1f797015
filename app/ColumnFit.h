// Menus no wider than the screen: a menu level whose columns would not fit the screen's width
// gets no column breaks and becomes one column, which the system scrolls with its own arrows, so
// every item stays within reach. A level that fits keeps its columns exactly.
#pragma once

#include "platform/Platform.h"
#include "ui/MenuItem.h"

namespace kanpyon {

// The width the level's visible items take on the screen in their columns, as the platform
// draws them beside images imageWidth pixels wide. Measuring stops once the width is past
// limit; the value returned is then past it too.
int ColumnsWidth(const TMenuItem& level, int imageWidth, int limit, platform::Platform& platform);

// Takes the column breaks out of the level's items when its columns are wider than the screen,
// screenWidth pixels. A level without breaks is not measured.
void FitColumnsToScreen(TMenuItem& level, int imageWidth, int screenWidth, platform::Platform& platform);

}  // namespace kanpyon
