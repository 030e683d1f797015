// The program's art as the build draws it from assets/ (the generated source defines these), so
// the test platform shows the same pictures as the real program's resources.
#pragma once

#include "platform/Pixels.h"

namespace kanpyon::art {

// The 32 x 32 program and tray icon; alpha 0 where its mask is set.
Pixels ProgramIcon();
// The 12 base images, 18 x 18, four to a row in a 72 x 72 strip; alpha 0 where the mask is set.
Pixels BaseImageStrip();

}  // namespace kanpyon::art
