#include "platform/testing/TestApp.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "platform/testing/TestPlatform.h"
#include "ui/Errors.h"

namespace kanpyon::testing {

void TestApp::RunQueue() {
  while (!quitRequested && !queue.empty()) {
    auto action = std::move(queue.front());
    queue.pop_front();
    try {
      action();
    } catch (...) {
      RouteException(std::current_exception());
    }
  }
}

bool TestApp::WaitForTick() {
  if (timers.empty()) return false;
  // The earliest due, the first started among equals.
  auto next = timers.begin();
  for (auto it = timers.begin(); it != timers.end(); ++it) {
    if (it->due < next->due) next = it;
  }
  now = next->due;
  next->due += next->interval;
  // A copy: the tick may stop its own timer.
  const std::function<void()> tick = next->tick;
  try {
    tick();
  } catch (...) {
    RouteException(std::current_exception());
  }
  return true;
}

void TestApp::AdvanceTime(std::uint64_t milliseconds) {
  const std::uint64_t until = now + milliseconds;
  const auto nextDue = [this] {
    std::uint64_t due = UINT64_MAX;
    for (const Timer& timer : timers) due = std::min(due, timer.due);
    return due;
  };
  while (!quitRequested && nextDue() <= until) {
    WaitForTick();
    RunQueue();
  }
  now = until;
}

void TestApp::RouteException(std::exception_ptr error) {
  if (!exceptionHandler) std::rethrow_exception(error);
  exceptionHandler(error);
}

namespace {

bool AskCloseQuery(TestApp& app) {
  if (!app.mainWindow) return true;
  app.calls.push_back("CloseQuery");
  return app.mainWindow->CloseQuery();
}

}  // namespace

bool TestApp::QueryEndSession() {
  sessionEndFailure = nullptr;
  try {
    if (!mainWindow) return true;
    calls.push_back("CloseQuery");
    return mainWindow->SessionEndQuery();
  } catch (...) {
    sessionEndFailure = std::current_exception();
    return false;
  }
}

void TestApp::EndSession(bool ending) {
  const std::exception_ptr failure = std::exchange(sessionEndFailure, nullptr);
  if (ending) {
    calls.push_back("QuitMessageLoop");
    quitRequested = true;
  } else if (failure) {
    Post([failure] { std::rethrow_exception(failure); });
  }
}

void TestApp::Close() {
  try {
    if (!AskCloseQuery(*this)) return;
  } catch (...) {
    RouteException(std::current_exception());
    return;
  }
  calls.push_back("QuitMessageLoop");
  quitRequested = true;
}

void TestApp::PostClose() {
  ++closesWaiting;
  Post([this] {
    --closesWaiting;
    Close();
  });
}

void TestApp::PressHotKey() {
  if (!hotKey || !mainWindow) return;
  try {
    mainWindow->HotKeyPressed();
  } catch (...) {
    RouteException(std::current_exception());
  }
}

platform::Monitor TestApp::MonitorAt(platform::Point at) const {
  if (monitors.empty()) return {{0, 0, screenWidth, screenHeight}, dpi, smallIconSize};
  // As MONITOR_DEFAULTTONEAREST: the monitor holding the point, else the nearest one.
  const platform::Monitor* nearest = &monitors.front();
  long best = -1;
  for (const platform::Monitor& monitor : monitors) {
    const platform::Rect& r = monitor.work;
    const long dx = at.x < r.left ? r.left - at.x : at.x >= r.right ? at.x - r.right + 1 : 0;
    const long dy = at.y < r.top ? r.top - at.y : at.y >= r.bottom ? at.y - r.bottom + 1 : 0;
    const long distance = dx * dx + dy * dy;
    if (best < 0 || distance < best) {
      best = distance;
      nearest = &monitor;
    }
  }
  return *nearest;
}

std::string TestPlatform::ProgramPath() { return app.programPath; }
int TestPlatform::SystemDpi() { return app.dpi; }
int TestPlatform::SmallIconSize() { return app.smallIconSize; }
int TestPlatform::LargeIconSize() { return app.largeIconSize; }
platform::Point TestPlatform::CursorPos() { return app.cursor; }
std::optional<std::string> TestPlatform::ShellDesktopFolder() { return app.desktopFolder; }
std::optional<std::string> TestPlatform::ShellFavoritesFolder() { return app.favoritesFolder; }

std::optional<std::string> TestPlatform::LocalAppDataFolder() { return app.localAppDataFolder; }

void TestPlatform::CreateMainWindow(platform::MainWindowSink& sink) {
  if (app.mainWindow) throw std::logic_error("TestPlatform::CreateMainWindow: the main window exists already");
  app.mainWindow = &sink;
}

void TestPlatform::DestroyMainWindow() { app.mainWindow = nullptr; }

void TestPlatform::SetApplicationTitle(const std::string& title) { app.title = title; }

void TestPlatform::RunMessageLoop() {
  ++app.loopRuns;
  do {
    app.RunQueue();
  } while (!app.quitRequested && app.WaitForTick());
}

void TestPlatform::QuitMessageLoop() {
  app.calls.push_back("QuitMessageLoop");
  app.quitRequested = true;
}

void TestPlatform::CloseMainWindow() { app.Close(); }

bool TestPlatform::CloseWaiting() { return app.quitRequested || app.closesWaiting > 0; }

void TestPlatform::SetForegroundMainWindow() { app.calls.push_back("SetForeground"); }

bool TestPlatform::RegisterHotKey(const platform::HotKey& hotKey) {
  ++app.hotKeyRegistrations;
  for (const platform::HotKey& taken : app.takenHotKeys) {
    if (taken == hotKey) return false;
  }
  app.hotKey = hotKey;
  return true;
}

void TestPlatform::UnregisterHotKey() { app.hotKey.reset(); }

bool TestPlatform::CanRegisterHotKey(const platform::HotKey& hotKey) {
  if (app.hotKey == hotKey) return false;
  for (const platform::HotKey& taken : app.takenHotKeys) {
    if (taken == hotKey) return false;
  }
  return true;
}

// Pending messages are whatever is queued; a quit stays pending for the loop.
void TestPlatform::ProcessMessages() {
  app.calls.push_back("ProcessMessages");
  app.RunQueue();
}

void TestPlatform::ShowErrorBox(const std::string& message) {
  app.calls.push_back("ShowErrorBox");
  app.errorBoxes.push_back(message);
}

bool TestPlatform::AskYesNo(const std::string& message) {
  app.calls.push_back("AskYesNo");
  app.questions.push_back(message);
  if (app.answers.empty()) return true;
  const bool yes = app.answers.front();
  app.answers.pop_front();
  return yes;
}

void TestPlatform::SetExceptionHandler(std::function<void(std::exception_ptr)> handler) {
  app.exceptionHandler = std::move(handler);
}

platform::HandleValue TestPlatform::StartTimer(std::uint32_t milliseconds, std::function<void()> tick) {
  if (app.timers.size() >= app.timerLimit) throw SystemRefused("SetTimer");
  const platform::HandleValue id = app.nextTimer++;
  app.timers.push_back({id, milliseconds, app.now + milliseconds, std::move(tick)});
  return id;
}

void TestPlatform::StopTimer(platform::HandleValue id) {
  std::erase_if(app.timers, [id](const TestApp::Timer& timer) { return timer.id == id; });
}

}  // namespace kanpyon::testing
