#include "platform/Monitor.h"

namespace kanpyon::platform {

MenuDirection MenuDirectionAt(int x, int y, const Rect& work, bool dropLeft) {
  MenuDirection direction;
  direction.upward = y >= work.bottom;
  if (x >= work.right) {
    direction.leftward = true;
  } else if (x < work.left) {
    direction.leftward = false;
  } else {
    direction.leftward = dropLeft;
  }
  return direction;
}

}  // namespace kanpyon::platform
