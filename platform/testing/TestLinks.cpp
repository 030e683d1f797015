// Placeholder until the in-memory files can hold links.
#include <stdexcept>

#include "platform/testing/TestPlatform.h"

namespace kanpyon::testing {

std::string TestPlatform::FinalPath(const std::string&) { throw std::logic_error("TestPlatform::FinalPath: not built yet"); }

}  // namespace kanpyon::testing
