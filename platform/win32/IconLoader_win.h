// The real program's icon loader: one worker thread that fetches the queued small icons from the
// shell, one at a time, and hands each back to the UI thread as pixels by a posted message.
//
// The UI thread makes the loader, owns its message-only window and hears every result from that
// window's procedure; the worker thread owns nothing but the queue it shares under a lock, makes
// no window and touches none (a post is not a touch), and never sees a handle other than the
// icon it fetches and destroys.
#pragma once

#include <windows.h>

#include <memory>
#include <mutex>
#include <thread>

#include "platform/IconQueue.h"
#include "platform/Platform.h"
#include "platform/win32/Handle.h"

namespace kanpyon::win32 {

// While a menu is being filled and drawn, every loader's worker holds back after the fetch under
// way, so that the opening shares the shell and the Wine server with nobody; the menus say when
// an opening begins and when the menu waits for the user. UI thread only.
void HoldIconFetches(bool hold);

class ThreadIconLoader final : public platform::IconLoader {
 public:
  explicit ThreadIconLoader(platform::IconSink& sink);
  // Cancels, waits for the fetch under way (if any) and drops the results not delivered yet.
  ~ThreadIconLoader() override;
  ThreadIconLoader(const ThreadIconLoader&) = delete;
  ThreadIconLoader& operator=(const ThreadIconLoader&) = delete;

  void Load(std::uint32_t build, std::vector<platform::IconRequest> requests) override;
  void Prefer(std::uint32_t build, const std::vector<int>& images) override;
  void Cancel() override;

 private:
  struct Result;
  static LRESULT CALLBACK ResultProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void Work();
  void Post(std::unique_ptr<Result> result);
  void WaitForWork();
  // Returns once fetches may go, or when the loader is to end (false).
  bool WaitWhileHeld();
  bool Stopping();

  platform::IconSink& sink_;
  WindowHandle window_;
  EventHandle wake_;  // set when work is queued or the worker is to end
  std::mutex mutex_;
  platform::IconQueue queue_;  // under mutex_
  int undelivered_ = 0;        // under mutex_: results posted and not yet delivered
  bool stopping_ = false;      // under mutex_
  std::thread worker_;         // last: it starts once everything else is there
};

}  // namespace kanpyon::win32
