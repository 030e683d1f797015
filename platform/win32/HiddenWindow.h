// The program's hidden windows (the main window, the notification window, the menus' owner):
// top-level tool windows that are never shown, so they have no taskbar button.
#pragma once

#include <windows.h>

#include "platform/WindowMessages.h"

namespace kanpyon::win32 {

static_assert(MessageBaseUser == WM_USER && MessageBaseApp == WM_APP);

// Registers the class (once per process; a second call does nothing) and creates a hidden
// window of it. `createParam` reaches the procedure at WM_NCCREATE. Null on failure.
HWND CreateHiddenWindow(const wchar_t* className, WNDPROC procedure, HWND owner, void* createParam,
                        const wchar_t* title = L"");

// Whether a WM_NCCREATE is the window's own: sent by this thread's CreateWindowExW before any
// object was kept. Another process may send one later (the system marshals its CREATESTRUCTW,
// with whatever lpCreateParams the sender chose) or post anything else.
inline bool OwnCreation(HWND window, UINT message) {
  return message == WM_NCCREATE && !InSendMessage() && GetWindowLongPtrW(window, GWLP_USERDATA) == 0;
}

// The object a window was created for: kept at its own WM_NCCREATE, given back for every later
// message; null at any WM_NCCREATE and before the first.
template <class Sink>
Sink* WindowSink(HWND window, UINT message, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    if (!OwnCreation(window, message)) return nullptr;
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    return nullptr;
  }
  return reinterpret_cast<Sink*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace kanpyon::win32
