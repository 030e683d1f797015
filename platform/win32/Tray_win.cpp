// Placeholder until this area is built; replaced by its owner.
#include <stdexcept>

#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {

bool Win32Platform::NotifyIcon(platform::NotifyOperation, const platform::NotifyIconRecord&) { throw std::logic_error("Win32Platform::NotifyIcon: not built yet"); }
std::uint32_t Win32Platform::CreateNotifyWindow(platform::NotifyWindowSink&) { throw std::logic_error("Win32Platform::CreateNotifyWindow: not built yet"); }
std::unique_ptr<platform::Icon> Win32Platform::ProgramIcon() { throw std::logic_error("Win32Platform::ProgramIcon: not built yet"); }
Pixels Win32Platform::BaseImageStrip() { throw std::logic_error("Win32Platform::BaseImageStrip: not built yet"); }

}  // namespace kanpyon::win32
