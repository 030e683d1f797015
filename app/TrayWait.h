// The tray icon that could not be added at start. Windows may start the program at log-on
// before the notification area exists, and a shell busy starting up may answer an add too late;
// neither must cost the user the program.
#pragma once

#include <cstdint>
#include <exception>

#include "platform/Platform.h"

namespace kanpyon {

class TTaskTray;

// Brings the icon in by a retry every RetryEvery, besides the add the notification window makes
// when the shell says its area is there ("TaskbarCreated"). Once the icon is in, the wait ends;
// when WaitLimit has passed without it, the wait gives up and quits the message loop.
class TrayWait {
 public:
  static constexpr std::uint32_t RetryEvery = 2000;  // milliseconds
  static constexpr std::uint32_t WaitLimit = 60000;

  TrayWait(platform::Platform& platform, TTaskTray& tray, std::exception_ptr refusal);
  ~TrayWait();
  TrayWait(const TrayWait&) = delete;
  TrayWait& operator=(const TrayWait&) = delete;

  // The refusal once the wait has given up; null before, and for good once the icon is in.
  std::exception_ptr GaveUp() const { return gaveUp_ ? refusal_ : nullptr; }

 private:
  void Retry();
  void GiveUp();
  void Stop();

  platform::Platform& platform_;
  TTaskTray& tray_;
  std::exception_ptr refusal_;
  bool gaveUp_ = false;
  platform::HandleValue retry_ = 0;
  platform::HandleValue limit_ = 0;
};

}  // namespace kanpyon
