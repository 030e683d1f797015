// Placeholder until this area is built; replaced by its owner.
#include <stdexcept>

#include "platform/testing/TestPlatform.h"

namespace kanpyon::testing {

std::string TestPlatform::ProgramPath() { throw std::logic_error("TestPlatform::ProgramPath: not built yet"); }
int TestPlatform::PrimaryScreenHeight() { throw std::logic_error("TestPlatform::PrimaryScreenHeight: not built yet"); }
int TestPlatform::LargeIconSize() { throw std::logic_error("TestPlatform::LargeIconSize: not built yet"); }
platform::Point TestPlatform::CursorPos() { throw std::logic_error("TestPlatform::CursorPos: not built yet"); }
std::optional<std::string> TestPlatform::ShellDesktopFolder() { throw std::logic_error("TestPlatform::ShellDesktopFolder: not built yet"); }
void TestPlatform::CreateMainWindow(platform::MainWindowSink&) { throw std::logic_error("TestPlatform::CreateMainWindow: not built yet"); }
void TestPlatform::SetApplicationTitle(const std::string&) { throw std::logic_error("TestPlatform::SetApplicationTitle: not built yet"); }
void TestPlatform::RunMessageLoop() { throw std::logic_error("TestPlatform::RunMessageLoop: not built yet"); }
void TestPlatform::QuitMessageLoop() { throw std::logic_error("TestPlatform::QuitMessageLoop: not built yet"); }
void TestPlatform::CloseMainWindow() { throw std::logic_error("TestPlatform::CloseMainWindow: not built yet"); }
void TestPlatform::SetForegroundMainWindow() { throw std::logic_error("TestPlatform::SetForegroundMainWindow: not built yet"); }
void TestPlatform::ProcessMessages() { throw std::logic_error("TestPlatform::ProcessMessages: not built yet"); }
void TestPlatform::ShowErrorBox(const std::string&) { throw std::logic_error("TestPlatform::ShowErrorBox: not built yet"); }
void TestPlatform::SetExceptionHandler(std::function<void(std::exception_ptr)>) { throw std::logic_error("TestPlatform::SetExceptionHandler: not built yet"); }

}  // namespace kanpyon::testing
