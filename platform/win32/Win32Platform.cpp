#include "platform/win32/Win32Platform.h"

#include "platform/win32/Application_win.h"
#include "platform/win32/IconLoader_win.h"
#include "platform/win32/IconPixels.h"
#include "platform/win32/Menus_win.h"
#include "platform/win32/Timers_win.h"
#include "platform/win32/Tray_win.h"

namespace kanpyon::win32 {

Win32Platform::Win32Platform()
    : application_(std::make_unique<Application>()),
      messageFilter_(ResolveMessageFilter(GetModuleHandleW(L"user32.dll"))),
      fetchGate_(std::make_shared<FetchGate>()),
      iconCanvas_(std::make_shared<IconCanvas>()),
      notifyWindows_(std::make_unique<NotifyWindows>(*application_)),
      timers_(std::make_unique<Timers>(*application_)),
      menus_(std::make_unique<Menus>(*application_, looks_, *notifyWindows_, *fetchGate_, *this)) {}

Win32Platform::~Win32Platform() = default;

HWND Win32Platform::MainWindowHandle() const { return application_->MainWindow(); }

ExceptionReporter& Win32Platform::Reporter() { return *application_; }

}  // namespace kanpyon::win32
