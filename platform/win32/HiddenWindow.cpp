#include "platform/win32/HiddenWindow.h"

namespace kanpyon::win32 {

HWND CreateHiddenWindow(const wchar_t* className, WNDPROC procedure, HWND owner, void* createParam,
                        const wchar_t* title) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = className;
  // Fails harmlessly with ERROR_CLASS_ALREADY_EXISTS from the second window of a class on.
  RegisterClassExW(&windowClass);
  return CreateWindowExW(WS_EX_TOOLWINDOW, className, title, WS_POPUP, 0, 0, 0, 0, owner, nullptr, instance,
                         createParam);
}

}  // namespace kanpyon::win32
