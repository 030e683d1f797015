// Keeps the menu following its folders: the shown roots are watched with their sub-folders, and
// once their changes have been quiet for a while (or have gone on for LongestWait) the menu is
// built anew, never while a menu, a dialog or a message box is open (their modal loops run
// timers too, and a build would free items that an open menu or a queued click still names):
// then it waits until they have closed and builds once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace kanpyon {

class TFolderWatch : private platform::FolderChangeSink {
 public:
  // How long changes must be quiet before the build.
  static constexpr std::uint32_t QuietTime = 300;
  // How long changes that never go quiet (a download, a log making files) wait at most.
  static constexpr std::uint32_t LongestWait = 3000;
  // How often a build held back by an open menu or dialog looks again: soon after the menu has
  // closed, before the user opens it again.
  static constexpr std::uint32_t HeldBackLook = 50;

  TFolderWatch(platform::Platform& platform, std::function<void()> rebuild);
  ~TFolderWatch() override;
  TFolderWatch(const TFolderWatch&) = delete;
  TFolderWatch& operator=(const TFolderWatch&) = delete;

  // A build is about to scan these roots (empty ones are not shown): they are watched from now
  // on. Roots watched already keep their watch, so nothing between two builds is missed, and
  // the changes waiting so far are this build's.
  void Building(const std::vector<std::string>& roots);
  // A menu is about to open: roots that could not be watched are tried again, and the watched
  // ones checked, away from the UI thread.
  void MenuOpening();
  // The last build did not list everything it should (cut short by a close that may yet be
  // refused, or asked for again while it ran): built again as after a change.
  void BuildAgain() { Changed(); }

 private:
  void FoldersChanged(std::uint32_t watch) override;
  void Changed();
  void QuietTimeOver();
  void Wait(std::uint32_t milliseconds);
  // A timer whose ticks end the wait; 0 when none is to be had.
  platform::HandleValue StartTimer(std::uint32_t milliseconds);
  void Stop(platform::HandleValue& timer);
  void StopWaiting();

  platform::Platform& platform_;
  std::function<void()> rebuild_;
  std::unique_ptr<platform::FolderWatcher> watcher_;
  std::vector<std::string> roots_;
  std::uint32_t watch_ = 0;
  platform::HandleValue timer_ = 0;     // while changes wait for their build
  platform::HandleValue deadline_ = 0;  // LongestWait after the first of them
  bool heldBack_ = false;               // the timer looks every HeldBackLook
};

}  // namespace kanpyon
