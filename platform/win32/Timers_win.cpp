#include "platform/win32/Timers_win.h"

#include <utility>

#include "platform/win32/HiddenWindow.h"
#include "platform/win32/Win32Platform.h"
#include "ui/Errors.h"

namespace kanpyon::win32 {

Timers::Timers(ExceptionReporter& reporter)
    : reporter_(reporter), window_(CreateHiddenWindow(L"KanpyonTimers", WindowProc, HWND_MESSAGE, this)) {
  if (!window_) throw SystemRefused("CreateWindowExW");
}

LRESULT CALLBACK Timers::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // The window only keeps its object: the ticks come through Tick.
  WindowSink<Timers>(window, message, lparam);
  return DefWindowProcW(window, message, wparam, lparam);
}

// The system calls the procedure a timer was set with for the window's WM_TIMER
// (https://learn.microsoft.com/windows/win32/api/winuser/nc-winuser-timerproc).
void CALLBACK Timers::Tick(HWND window, UINT, UINT_PTR id, DWORD) {
  auto* timers = reinterpret_cast<Timers*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!timers) return;
  const auto found = timers->ticks_.find(id);
  if (found == timers->ticks_.end()) return;
  // A copy: the tick may stop its own timer.
  const std::function<void()> tick = found->second;
  Guarded(timers->reporter_, [&] { tick(); });
}

platform::HandleValue Timers::Start(std::uint32_t milliseconds, std::function<void()> tick) {
  // Ids of the window's timers are the caller's to choose; 0 stays "no timer".
  UINT_PTR id = last_;
  do {
    id = id + 1 == 0 ? 1 : id + 1;
  } while (ticks_.contains(id));
  if (SetTimer(window_.Get(), id, milliseconds, Tick) == 0) throw SystemRefused("SetTimer");
  last_ = id;
  ticks_[id] = std::move(tick);
  return id;
}

void Timers::Stop(platform::HandleValue id) {
  if (ticks_.erase(id) != 0) KillTimer(window_.Get(), id);
}

platform::HandleValue Win32Platform::StartTimer(std::uint32_t milliseconds, std::function<void()> tick) {
  return timers_->Start(milliseconds, std::move(tick));
}

void Win32Platform::StopTimer(platform::HandleValue id) { timers_->Stop(id); }

}  // namespace kanpyon::win32
