// Placeholder until this area is built; replaced by its owner.
#include <stdexcept>

#include "platform/testing/TestPlatform.h"

namespace kanpyon::testing {

void TestPlatform::PopupMenu(TPopupMenu&, platform::Point) { throw std::logic_error("TestPlatform::PopupMenu: not built yet"); }

}  // namespace kanpyon::testing
