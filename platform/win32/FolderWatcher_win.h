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
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Platform.h"
#include "platform/win32/Dispatch.h"
#include "platform/win32/Handle.h"

namespace kanpyon::win32 {

class ThreadFolderWatcher final : public platform::FolderWatcher {
 public:
  // How long Watch waits for the worker to arm the new roots. A root armed later (a share slow
  // to answer) is reported changed once it is, since what changed meanwhile went unseen.
  static constexpr DWORD ArmWait = 1000;
  // How long the end waits for the worker: one inside a call that does not return (a share that
  // does not answer) is left to end with the process.
  static constexpr DWORD EndWait = 2000;

  // What escapes the sink goes to the reporter.
  ThreadFolderWatcher(platform::FolderChangeSink& sink, ExceptionReporter& reporter);
  // Ends every watch and waits for the worker, EndWait at most; reports not delivered yet are
  // dropped.
  ~ThreadFolderWatcher() override;
  ThreadFolderWatcher(const ThreadFolderWatcher&) = delete;
  ThreadFolderWatcher& operator=(const ThreadFolderWatcher&) = delete;

  void Watch(std::uint32_t watch, const std::vector<std::string>& roots) override;
  void Retry() override;

 private:
  class Root;
  // What the worker shares with the watcher; it outlives a watcher whose worker was left behind.
  struct Shared;
  static LRESULT CALLBACK ReportProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static void Work(const std::shared_ptr<Shared>& shared);
  static void WatchUntilStopped(Shared& shared);
  void Deliver();

  platform::FolderChangeSink& sink_;
  ExceptionReporter& reporter_;
  WindowHandle window_;
  std::uint32_t current_ = 0;  // the watch whose reports count
  std::shared_ptr<Shared> shared_;
  std::thread worker_;  // last: it starts once everything else is there
};

}  // namespace kanpyon::win32
