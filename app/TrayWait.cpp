#include "app/TrayWait.h"

#include "tray/TaskTray.h"

namespace kanpyon {

TrayWait::TrayWait(platform::Platform& platform, TTaskTray& tray, std::exception_ptr refusal)
    : platform_(platform), tray_(tray), refusal_(std::move(refusal)) {
  retry_ = platform_.StartTimer(RetryEvery, [this] { Retry(); });
  try {
    limit_ = platform_.StartTimer(WaitLimit, [this] { GiveUp(); });
  } catch (...) {
    // No destructor runs for a wait that was never made, and a tick must not reach it.
    Stop();
    throw;
  }
}

TrayWait::~TrayWait() { Stop(); }

void TrayWait::Retry() {
  // "TaskbarCreated" may have brought the icon in meanwhile.
  if (!tray_.InTray()) tray_.AddAgain();
  if (tray_.InTray()) Stop();
}

void TrayWait::GiveUp() {
  Stop();
  if (tray_.InTray()) return;
  // Without its icon nothing can reach the program.
  gaveUp_ = true;
  platform_.QuitMessageLoop();
}

void TrayWait::Stop() {
  if (retry_) platform_.StopTimer(retry_);
  if (limit_) platform_.StopTimer(limit_);
  retry_ = limit_ = 0;
}

}  // namespace kanpyon
