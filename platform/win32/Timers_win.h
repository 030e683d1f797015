// Timers of a message-only window of the UI thread: each tick runs from whichever message loop
// is running (a menu's, a dialog's), through the timer's procedure, which finds the timers by the
// window it is given.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>

#include "platform/Platform.h"
#include "platform/win32/Dispatch.h"
#include "platform/win32/Handle.h"

namespace kanpyon::win32 {

class Timers {
 public:
  explicit Timers(ExceptionReporter& reporter);
  Timers(const Timers&) = delete;
  Timers& operator=(const Timers&) = delete;

  platform::HandleValue Start(std::uint32_t milliseconds, std::function<void()> tick);
  void Stop(platform::HandleValue id);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static void CALLBACK Tick(HWND window, UINT message, UINT_PTR id, DWORD time);

  ExceptionReporter& reporter_;
  std::map<UINT_PTR, std::function<void()>> ticks_;
  UINT_PTR last_ = 0;    // the id given last
  WindowHandle window_;  // last: destroyed first, with every timer of it
};

}  // namespace kanpyon::win32
