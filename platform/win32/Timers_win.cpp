// Timers: thread timers whose procedure runs the tick, from whichever message loop is running.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>

#include "platform/win32/Dispatch.h"
#include "platform/win32/Win32Platform.h"
#include "ui/Errors.h"

namespace kanpyon::win32 {

namespace {

std::map<UINT_PTR, std::function<void()>>& Ticks() {
  static std::map<UINT_PTR, std::function<void()>> ticks;
  return ticks;
}

void CALLBACK TimerTick(HWND, UINT, UINT_PTR id, DWORD) {
  const auto found = Ticks().find(id);
  if (found == Ticks().end()) return;
  // A copy: the tick may stop its own timer.
  const std::function<void()> tick = found->second;
  Guarded([&] { tick(); });
}

}  // namespace

platform::HandleValue Win32Platform::StartTimer(std::uint32_t milliseconds, std::function<void()> tick) {
  const UINT_PTR id = SetTimer(nullptr, 0, milliseconds, TimerTick);
  if (id == 0) throw SystemRefused("SetTimer");
  Ticks()[id] = std::move(tick);
  return id;
}

void Win32Platform::StopTimer(platform::HandleValue id) {
  if (Ticks().erase(id) != 0) KillTimer(nullptr, id);
}

}  // namespace kanpyon::win32
