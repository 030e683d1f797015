// A platform's state is its own: two made side by side, or one after another, share nothing, and
// one that is dropped leaves nothing running.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/win32/Win32Platform.h"
#include "tests/win32/PumpUntil.h"
#include "ui/MenuItem.h"

namespace kanpyon::win32 {
namespace {

// Each message a platform's exception handler is given.
struct Reported {
  explicit Reported(Win32Platform& platform) {
    platform.SetExceptionHandler([this](std::exception_ptr error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        messages.push_back(e.what());
      }
    });
  }
  std::vector<std::string> messages;
};

void CALLBACK PressEscape(HWND, UINT, UINT_PTR, DWORD) {
  for (HWND window = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); window;
       window = FindWindowExW(nullptr, window, L"#32768", nullptr)) {
    if (IsWindowVisible(window)) PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
  }
}

// Whether the platform's popup showed (its top level was laid out for its monitor), closed by
// Escape.
bool PopupShows(Win32Platform& platform) {
  TPopupMenu menu;
  menu.Items().Add(std::make_unique<TMenuItem>("a"));
  bool shown = false;
  menu.OnLayout = [&shown](TMenuItem&, const platform::Monitor&) { shown = true; };
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, PressEscape);
  platform.PopupMenu(menu, {100, 100});
  KillTimer(nullptr, timer);
  return shown;
}

// Takes the WM_QUIT waiting in this thread's queue, if any.
void TakeQuit() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message != WM_QUIT) DispatchMessageW(&message);
  }
}

TEST(PlatformStateWin32Test, TwoPlatformsSideBySideKeepTheirOwnErrorHandlersQuitsAndModalLoops) {
  Win32Platform first;
  Win32Platform second;
  Reported firstReports(first);
  Reported secondReports(second);

  // The first platform's handler was set before the second's, which does not replace it.
  const platform::HandleValue timer = first.StartTimer(10, [] { throw std::runtime_error("first's tick"); });
  PumpUntil([&] { return !firstReports.messages.empty() || !secondReports.messages.empty(); }, 5000);
  first.StopTimer(timer);
  EXPECT_EQ(firstReports.messages, std::vector<std::string>{"first's tick"});
  EXPECT_TRUE(secondReports.messages.empty());

  // A quit on its way keeps that platform's menus shut, and only that one's.
  first.QuitMessageLoop();
  EXPECT_FALSE(PopupShows(first));
  EXPECT_TRUE(PopupShows(second));
  TakeQuit();

  EXPECT_FALSE(first.ModalUiShowing());
  EXPECT_FALSE(second.ModalUiShowing());
}

TEST(PlatformStateWin32Test, ADroppedPlatformsTimersNeverTickAndTheNextStartsAfresh) {
  int ticks = 0;
  {
    Win32Platform dropped;
    dropped.StartTimer(10, [&ticks] { ++ticks; });
    dropped.QuitMessageLoop();
  }
  TakeQuit();
  Win32Platform next;
  int nextTicks = 0;
  next.StartTimer(10, [&nextTicks] { ++nextTicks; });
  EXPECT_TRUE(PumpUntil([&] { return nextTicks >= 3; }, 5000));
  EXPECT_EQ(ticks, 0) << "the timer went with its platform";
  EXPECT_TRUE(PopupShows(next)) << "the quit of the platform before is not this one's";
}

}  // namespace
}  // namespace kanpyon::win32
