// The message loop's part in a Win32 test: messages are dispatched until done() holds or the time
// is up (false then).
#pragma once

#include <windows.h>

#include <chrono>

namespace kanpyon::win32 {

template <class Done>
bool PumpUntil(Done done, int milliseconds = 20000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  return true;
}

}  // namespace kanpyon::win32
