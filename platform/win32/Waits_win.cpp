#include "platform/win32/Waits_win.h"

#include <vector>

namespace kanpyon::win32 {

namespace {

// What is left of a limit that began at start; INFINITE stays INFINITE.
DWORD Left(DWORD milliseconds, ULONGLONG start) {
  if (milliseconds == INFINITE) return INFINITE;
  const ULONGLONG spent = GetTickCount64() - start;
  return spent >= milliseconds ? 0 : static_cast<DWORD>(milliseconds - spent);
}

}  // namespace

DWORD WaitDispatchingAll(std::initializer_list<HANDLE> handles, DWORD milliseconds) {
  const std::vector<HANDLE> waited(handles);
  const auto count = static_cast<DWORD>(waited.size());
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    const DWORD result = MsgWaitForMultipleObjects(count, waited.data(), FALSE, Left(milliseconds, start), QS_ALLINPUT);
    if (result < WAIT_OBJECT_0 + count) return result - WAIT_OBJECT_0;
    if (result != WAIT_OBJECT_0 + count) return WAIT_TIMEOUT;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
}

bool WaitHandlingSent(HANDLE handle, DWORD milliseconds) {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    const DWORD result = MsgWaitForMultipleObjects(1, &handle, FALSE, Left(milliseconds, start), QS_SENDMESSAGE);
    if (result == WAIT_OBJECT_0) return true;
    if (result != WAIT_OBJECT_0 + 1) return false;
    // A peek handles the messages sent to the thread before it looks at the queue
    // (https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-peekmessagew).
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

bool WaitDispatching(HANDLE handle) {
  for (;;) {
    // With MWMO_INPUTAVAILABLE a message already queued ends the wait too, not only a new one.
    const DWORD result = MsgWaitForMultipleObjectsEx(1, &handle, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (result == WAIT_OBJECT_0) return true;
    if (result != WAIT_OBJECT_0 + 1) return false;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));
        return false;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

}  // namespace kanpyon::win32
