// The program's art as the build draws it from assets/ (the generated source defines these), so
// the test platform shows the same pictures as the real program's resources.
#pragma once

#include "platform/Pixels.h"

namespace kanpyon::art {

// The program icon drawn at size pixels (one of platform::ProgramIconSizes); alpha 0 where its
// mask is set. Empty for a size that is not drawn.
Pixels ProgramIcon(int size);
// The 12 base images drawn at size pixels (one of platform::BaseImageSizes), four to a row in a
// strip four places square; alpha 0 where the mask is set. Empty for a size that is not drawn.
Pixels BaseImageStrip(int size);

}  // namespace kanpyon::art
