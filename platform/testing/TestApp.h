// The test platform's system, desktop folder and application: settable values, a message loop
// driven by queued actions, the main window's close, and an ordered log of the calls that
// other areas check the order of (tray areas append their own entries to `calls`).
#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace kanpyon::testing {

struct TestApp {
  // ---- System ----
  std::string programPath = "C:\\Program Files\\Kanpyon\\Kanpyon.exe";
  // With no monitors listed, one monitor of screenWidth x screenHeight at dpi, its work area the
  // whole of it.
  int screenWidth = 1024;
  int screenHeight = 768;
  int dpi = 96;
  int smallIconSize = 16;
  std::vector<platform::Monitor> monitors;
  // The monitor a menu opens on at the point: the one holding it, else the nearest.
  platform::Monitor MonitorAt(platform::Point at) const;
  int largeIconSize = 32;
  platform::Point cursor;
  // What the shell names as the desktop folder; nothing when the shell fails.
  std::optional<std::string> desktopFolder = "C:\\Users\\guest\\Desktop";
  std::optional<std::string> favoritesFolder = "C:\\Users\\guest\\Favorites";
  std::optional<std::string> localAppDataFolder = "C:\\Users\\guest\\AppData\\Local";

  // ---- Application ----
  platform::MainWindowSink* mainWindow = nullptr;
  std::string title;
  std::function<void(std::exception_ptr)> exceptionHandler;
  // Messages of the application's error box, in order.
  std::vector<std::string> errorBoxes;
  // Messages of the question box, in order, and the answers the user gives, in order (Yes once
  // they run out).
  std::vector<std::string> questions;
  std::deque<bool> answers;
  // "SetForeground", "ProcessMessages", "ShowErrorBox", "CloseQuery", "QuitMessageLoop" and
  // whatever other areas append, in call order.
  std::vector<std::string> calls;

  // The hotkey registered on the main window; the combinations other programs hold, which
  // registering refuses.
  std::optional<platform::HotKey> hotKey;
  std::vector<platform::HotKey> takenHotKeys;
  int hotKeyRegistrations = 0;
  // The user presses the registered hotkey: WM_HOTKEY reaches the main window. Nothing happens
  // when none is registered.
  void PressHotKey();

  // The message loop runs queued actions in order, and waits for timer ticks when there are
  // none, until it is quit or has nothing left to wait for; an exception from an action goes to
  // the exception handler, as from a message handler.
  std::deque<std::function<void()>> queue;
  bool quitRequested = false;
  int loopRuns = 0;

  void Post(std::function<void()> action) { queue.push_back(std::move(action)); }
  // Runs every queued action (also those queued meanwhile) until the queue is empty or the
  // loop was quit.
  void RunQueue();

  // Timers run on a virtual clock (milliseconds since the platform was made): time passes only
  // while the message loop waits with nothing queued, or when a test moves it on.
  struct Timer {
    platform::HandleValue id;
    std::uint32_t interval;
    std::uint64_t due;
    std::function<void()> tick;
  };
  std::uint64_t now = 0;
  std::vector<Timer> timers;  // the running ones
  platform::HandleValue nextTimer = 1;
  std::size_t timerLimit = SIZE_MAX;  // a timer past this many running is refused, as SetTimer may
  // The loop waiting: the clock moves to the next tick that falls due, which runs. False, with
  // the clock where it was, when no timer runs.
  bool WaitForTick();
  // The loop idling for that long: every tick that falls due on the way runs, in time order,
  // each followed by what it queued.
  void AdvanceTime(std::uint64_t milliseconds);
  // The default error handler's way: to the installed handler, or rethrown when there is none.
  void RouteException(std::exception_ptr error);
  // Windows asking whether the session may end (WM_QUERYENDSESSION): the main window's close
  // query. An exception counts as a refusal and is kept, not shown, as the real program does.
  bool QueryEndSession();
  // WM_ENDSESSION: the session ends (the loop is quit) or goes on (a kept error is posted to
  // the loop, which hands it to the exception handler).
  void EndSession(bool ending);
  std::exception_ptr sessionEndFailure;
  // WM_CLOSE: the close query; when it agrees the loop is quit.
  void Close();
  // Another program posts WM_CLOSE: it waits in the queue (closesWaiting) until the loop runs it.
  void PostClose();
  int closesWaiting = 0;
};

}  // namespace kanpyon::testing
