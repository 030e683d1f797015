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
  StopWaiting();
  try {
    timer_ = platform_.StartTimer(QuietTime, [this] { QuietTimeOver(); });
  } catch (const EOutOfResources&) {
    // No timer to be had: this change waits for the next one, or for the refresh command.
  }
}

void TFolderWatch::QuietTimeOver() {
  // The timer keeps running while something modal is open, and looks again at its next tick.
  if (platform_.ModalUiShowing()) return;
  StopWaiting();
  rebuild_();
}

void TFolderWatch::StopWaiting() {
  if (timer_ != 0) platform_.StopTimer(timer_);
  timer_ = 0;
}

}  // namespace kanpyon
