#include "settings/DisplaySettings.h"

namespace kanpyon {

void PackExtensions(DisplaySettings& display) {
  display.ExtensionCount = 0;
  for (int i = 1; i <= ExtensionSlots; ++i) {
    if (display.Extensions[i].empty()) continue;
    ++display.ExtensionCount;
    if (i != display.ExtensionCount) display.Extensions[display.ExtensionCount] = display.Extensions[i];
  }
  for (int i = display.ExtensionCount + 1; i <= ExtensionSlots; ++i) display.Extensions[i].clear();
}

}  // namespace kanpyon
