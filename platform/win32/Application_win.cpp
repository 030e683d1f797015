// Placeholder until this area is built; replaced by its owner.
#include <stdexcept>

#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {

Win32Platform::Win32Platform() = default;
Win32Platform::~Win32Platform() = default;
std::string Win32Platform::ProgramPath() { throw std::logic_error("Win32Platform::ProgramPath: not built yet"); }
int Win32Platform::PrimaryScreenHeight() { throw std::logic_error("Win32Platform::PrimaryScreenHeight: not built yet"); }
int Win32Platform::LargeIconSize() { throw std::logic_error("Win32Platform::LargeIconSize: not built yet"); }
platform::Point Win32Platform::CursorPos() { throw std::logic_error("Win32Platform::CursorPos: not built yet"); }
std::optional<std::string> Win32Platform::ShellDesktopFolder() { throw std::logic_error("Win32Platform::ShellDesktopFolder: not built yet"); }
void Win32Platform::CreateMainWindow(platform::MainWindowSink&) { throw std::logic_error("Win32Platform::CreateMainWindow: not built yet"); }
void Win32Platform::SetApplicationTitle(const std::string&) { throw std::logic_error("Win32Platform::SetApplicationTitle: not built yet"); }
void Win32Platform::RunMessageLoop() { throw std::logic_error("Win32Platform::RunMessageLoop: not built yet"); }
void Win32Platform::QuitMessageLoop() { throw std::logic_error("Win32Platform::QuitMessageLoop: not built yet"); }
void Win32Platform::CloseMainWindow() { throw std::logic_error("Win32Platform::CloseMainWindow: not built yet"); }
void Win32Platform::SetForegroundMainWindow() { throw std::logic_error("Win32Platform::SetForegroundMainWindow: not built yet"); }
void Win32Platform::ProcessMessages() { throw std::logic_error("Win32Platform::ProcessMessages: not built yet"); }
void Win32Platform::ShowErrorBox(const std::string&) { throw std::logic_error("Win32Platform::ShowErrorBox: not built yet"); }
void Win32Platform::SetExceptionHandler(std::function<void(std::exception_ptr)>) { throw std::logic_error("Win32Platform::SetExceptionHandler: not built yet"); }

}  // namespace kanpyon::win32
