#include "settings/DisplaySettings.h"

namespace kanpyon {

void PackKinds(TSysDat& sysdat) {
  sysdat.KindCount = 0;
  for (int i = 1; i <= KindSlots; ++i) {
    if (sysdat.Kinds[i].empty()) continue;
    ++sysdat.KindCount;
    if (i != sysdat.KindCount) sysdat.Kinds[sysdat.KindCount] = sysdat.Kinds[i];
  }
  for (int i = sysdat.KindCount + 1; i <= KindSlots; ++i) sysdat.Kinds[i].clear();
}

}  // namespace kanpyon
