// The notification area in memory: every Shell_NotifyIcon call is recorded, the icons it holds
// are kept by (window, id) as the shell keys them, and a test sends what the shell would send
// to the notification window.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace kanpyon::testing {

struct NotifyCall {
  platform::NotifyOperation operation;
  platform::NotifyIconRecord record;  // a copy, as it was at the call
  bool iconLive;                      // whether hIcon named a program icon not yet destroyed

  // szTip up to its NUL.
  std::string Tip() const;
};

struct TestApp;

struct TestTray {
  // Exceptions from the notification window's handlers go where the application routes them.
  explicit TestTray(TestApp& app) : app_(app) {}

  // The handle values of the first program icon (each one made gets the next) and of the first
  // notification window.
  static constexpr platform::HandleValue FirstIconHandle = 0x00C0FFEE;
  static constexpr platform::HandleValue FirstWindowHandle = 0x00010001;

  std::vector<NotifyCall> calls;
  // A refusing shell answers FALSE and keeps what it shows.
  bool refuseAdd = false;
  bool refuseModify = false;
  // A shell too busy to answer in time (at log-on): it takes an add, yet the call answers FALSE.
  bool answerAddLate = false;
  // The program file without its icon: ProgramIcon gives nothing.
  bool programIconMissing = false;
  // What the notification area shows now, in the order the icons came.
  std::vector<platform::NotifyIconRecord> shown;

  // The live notification window: its sink and handle (null and 0 while there is none).
  platform::NotifyWindowSink* window = nullptr;
  platform::HandleValue windowHandle = 0;
  int windowsCreated = 0;
  int windowsDestroyed = 0;

  // The size of every program icon asked for, in order.
  std::vector<int> programIconSizes;
  // Program icons handed out and not yet destroyed.
  int LiveProgramIcons() const { return static_cast<int>(liveIcons_->size()); }
  bool IconIsLive(platform::HandleValue handle) const { return liveIcons_->count(handle) != 0; }

  // The icon shown under an id, or null.
  const platform::NotifyIconRecord* Shown(std::uint32_t id) const;

  // What the shell sends to the window for a mouse action on icon `id` (a std::logic_error
  // when there is no window: a test's own mistake). What the handler throws goes to the
  // application's exception handler, as from a window procedure.
  void SendTaskTray(std::uintptr_t id, std::intptr_t mouseMessage);
  // Explorer restarted: the notification area starts empty and says so to every window.
  void RecreateTaskbar();

  // The shell's side of one call (used by TestPlatform::NotifyIcon).
  bool Notify(platform::NotifyOperation operation, const platform::NotifyIconRecord& record);
  std::unique_ptr<platform::Icon> MakeProgramIcon(int size);

 private:
  TestApp& app_;
  // Shared with the icons, which may outlive the platform.
  std::shared_ptr<std::set<platform::HandleValue>> liveIcons_ = std::make_shared<std::set<platform::HandleValue>>();
  platform::HandleValue nextIcon_ = FirstIconHandle;
  platform::HandleValue nextWindow_ = FirstWindowHandle;

  friend class TestPlatform;
};

}  // namespace kanpyon::testing
