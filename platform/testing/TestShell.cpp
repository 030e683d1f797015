// Placeholder until this area is built; replaced by its owner.
#include <stdexcept>

#include "platform/testing/TestPlatform.h"

namespace kanpyon::testing {

std::unique_ptr<platform::Icon> TestPlatform::ShellFileIcon(const std::string&, platform::IconSize) { throw std::logic_error("TestPlatform::ShellFileIcon: not built yet"); }
void TestPlatform::ShellOpen(const std::string&) { throw std::logic_error("TestPlatform::ShellOpen: not built yet"); }
platform::ClipboardResult TestPlatform::SetClipboardBitmap(const Pixels&) { throw std::logic_error("TestPlatform::SetClipboardBitmap: not built yet"); }

}  // namespace kanpyon::testing
