// The real program's folder watcher: one worker thread that keeps an overlapped
// ReadDirectoryChangesW (with sub-folders) pending on every root and sleeps in between.
//
// The UI thread makes the watcher, owns its message-only window and hears every report from that
// window's procedure. The worker owns the directory handles; it shares only the commands and the
// queue of reports under a lock, and wakes the UI thread with a bare message (no pointer in it)
// when the queue stops being empty, so a burst of changes is one message.
#pragma once

#include <windows.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Platform.h"
#include "platform/win32/Dispatch.h"
#include "platform/win32/Handle.h"

namespace kanpyon::win32 {

class ThreadFolderWatcher final : public platform::FolderWatcher {
 public:
  // What escapes the sink goes to the reporter.
  ThreadFolderWatcher(platform::FolderChangeSink& sink, ExceptionReporter& reporter);
  // Ends every watch and waits for the worker; reports not delivered yet are dropped.
  ~ThreadFolderWatcher() override;
  ThreadFolderWatcher(const ThreadFolderWatcher&) = delete;
  ThreadFolderWatcher& operator=(const ThreadFolderWatcher&) = delete;

  void Watch(std::uint32_t watch, const std::vector<std::string>& roots) override;
  void Retry() override;

 private:
  class Root;
  static LRESULT CALLBACK ReportProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void Deliver();
  void Work();
  void WatchUntilStopped();
  void Report(std::uint32_t watch);

  platform::FolderChangeSink& sink_;
  ExceptionReporter& reporter_;
  WindowHandle window_;
  EventHandle wake_;           // set when a command waits for the worker
  std::uint32_t current_ = 0;  // UI thread: the watch whose reports count
  std::mutex mutex_;
  // Under mutex_: the commands for the worker.
  std::uint32_t watch_ = 0;
  std::vector<std::wstring> roots_;
  bool rootsChanged_ = false;
  bool retry_ = false;
  bool stopping_ = false;
  // Under mutex_: the watches that reported since the UI thread last looked, and whether the
  // wake-up message for them is on its way.
  std::vector<std::uint32_t> reports_;
  bool posted_ = false;
  std::thread worker_;  // last: it starts once everything else is there
};

}  // namespace kanpyon::win32
