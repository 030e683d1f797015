// Placeholder until this area is built; replaced by its owner.
#include <stdexcept>

#include "platform/testing/TestPlatform.h"

namespace kanpyon::testing {

bool TestPlatform::NotifyIcon(platform::NotifyOperation, const platform::NotifyIconRecord&) { throw std::logic_error("TestPlatform::NotifyIcon: not built yet"); }
std::uint32_t TestPlatform::CreateNotifyWindow(platform::NotifyWindowSink&) { throw std::logic_error("TestPlatform::CreateNotifyWindow: not built yet"); }
std::unique_ptr<platform::Icon> TestPlatform::ProgramIcon() { throw std::logic_error("TestPlatform::ProgramIcon: not built yet"); }
Pixels TestPlatform::BaseImageStrip() { throw std::logic_error("TestPlatform::BaseImageStrip: not built yet"); }

}  // namespace kanpyon::testing
