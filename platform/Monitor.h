// Where a menu level opens: its monitor's work area and scale, asked when the level pops up, so
// a build bakes in no screen.
#pragma once

namespace kanpyon::platform {

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

struct Monitor {
  Rect work;               // the monitor less the taskbar and docked bars, in screen pixels
  int dpi = 96;            // the monitor's own scale: 96 at 100 %
  int smallIconSize = 16;  // SM_CXSMICON at that dpi
};

// Which way a popup menu opens from its point, away from the taskbar when the point lies outside
// the work area (on the taskbar), else as the system's drop alignment says.
struct MenuDirection {
  bool leftward = false;  // the menu's right edge at the point
  bool upward = false;    // the menu's bottom edge at the point
};

// A point on a taskbar at the bottom opens upward, at the right leftward; inside the work area
// the menu opens down and to the right, or to the left when the system's menus drop that way
// (SM_MENUDROPALIGNMENT, for right-to-left readers).
MenuDirection MenuDirectionAt(int x, int y, const Rect& work, bool dropLeft);

}  // namespace kanpyon::platform
