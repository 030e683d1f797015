#include "app/FolderWatch.h"

#include <utility>

#include "ui/Errors.h"

namespace kanpyon {

TFolderWatch::TFolderWatch(platform::Platform& platform, std::function<void()> rebuild)
    : platform_(platform), rebuild_(std::move(rebuild)), watcher_(platform.CreateFolderWatcher(*this)) {}

TFolderWatch::~TFolderWatch() {
  StopWaiting();
  // The watcher goes first, so nothing arrives at a sink that is being destroyed.
  watcher_.reset();
}

void TFolderWatch::Building(const std::vector<std::string>& roots) {
  StopWaiting();
  if (roots == roots_) return;
  roots_ = roots;
  watcher_->Watch(++watch_, roots_);
}

void TFolderWatch::MenuOpening() { watcher_->Retry(); }

void TFolderWatch::FoldersChanged(std::uint32_t watch) {
  if (watch == watch_) Changed();
}

void TFolderWatch::Changed() {
  // Held back already: the build comes as soon as the menus and dialogs have closed.
  if (heldBack_) return;
  // Every change starts the quiet time again, so a burst is one build after it; a stream that
  // never goes quiet is built every LongestWait all the same.
  if (deadline_ == 0) deadline_ = StartTimer(LongestWait);
  Wait(QuietTime);
}

void TFolderWatch::QuietTimeOver() {
  if (!platform_.ModalUiShowing()) {
    StopWaiting();
    rebuild_();
  } else if (!heldBack_) {
    Stop(deadline_);
    Wait(HeldBackLook);
    heldBack_ = true;
  }
}

void TFolderWatch::Wait(std::uint32_t milliseconds) {
  Stop(timer_);
  timer_ = StartTimer(milliseconds);
}

platform::HandleValue TFolderWatch::StartTimer(std::uint32_t milliseconds) {
  try {
    return platform_.StartTimer(milliseconds, [this] { QuietTimeOver(); });
  } catch (const EOutOfResources&) {
    // No timer to be had: the changes wait for the next one, or for the refresh command.
    return 0;
  }
}

void TFolderWatch::Stop(platform::HandleValue& timer) {
  if (timer != 0) platform_.StopTimer(timer);
  timer = 0;
}

void TFolderWatch::StopWaiting() {
  Stop(timer_);
  Stop(deadline_);
  heldBack_ = false;
}

}  // namespace kanpyon
