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
  if (watch != watch_) return;
  // Every change starts the quiet time again, so a burst is one build after it.
  Wait(QuietTime);
}

void TFolderWatch::QuietTimeOver() {
  if (!platform_.ModalUiShowing()) {
    StopWaiting();
    rebuild_();
  } else if (!heldBack_) {
    Wait(HeldBackLook);
    heldBack_ = true;
  }
}

void TFolderWatch::Wait(std::uint32_t milliseconds) {
  StopWaiting();
  try {
    timer_ = platform_.StartTimer(milliseconds, [this] { QuietTimeOver(); });
  } catch (const EOutOfResources&) {
    // No timer to be had: the changes wait for the next one, or for the refresh command.
  }
}

void TFolderWatch::StopWaiting() {
  if (timer_ != 0) platform_.StopTimer(timer_);
  timer_ = 0;
  heldBack_ = false;
}

}  // namespace kanpyon
