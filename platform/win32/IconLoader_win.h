// The real program's icon loader: one worker thread that fetches the queued small icons from the
// shell, one at a time, and hands them back to the UI thread as pixels.
//
// The results wait in a queue the loader owns under its lock; the worker posts a bare wake-up
// message (no parameters) to the loader's message-only window, whose procedure on the UI thread
// takes everything queued. A message anybody may post therefore carries nothing to trust: a
// forged wake-up finds the queue as it is. The worker makes no window and touches none (a post is
// not a touch), and never sees a handle other than the icon it fetches and destroys.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <thread>

#include "platform/Platform.h"
#include "platform/win32/Dispatch.h"
#include "platform/win32/Handle.h"

namespace kanpyon::win32 {

// While a menu is being filled and drawn, every loader's worker holds back after the fetch under
// way, so that the opening shares the shell and the Wine server with nobody; the menus say when
// an opening begins and when the menu waits for the user. A worker left behind by its loader
// keeps its share of the gate.
class FetchGate {
 public:
  FetchGate();
  void Hold(bool hold);
  // Set while fetches may go (the default), reset while they are held.
  HANDLE MayGo() const { return mayGo_.Get(); }

 private:
  EventHandle mayGo_;
};

class ThreadIconLoader final : public platform::IconLoader {
 public:
  // The small icon of a request as pixels (empty for none); called on the worker thread.
  using Fetch = std::function<Pixels(const platform::IconRequest&)>;
  // How long the end of a loader waits for a fetch under way: a shell call that hangs (an
  // offline share) is left to end with the process.
  static constexpr DWORD EndWait = 2000;

  // What escapes the sink goes to the reporter; the worker holds back while the gate is held.
  ThreadIconLoader(platform::IconSink& sink, ExceptionReporter& reporter, std::shared_ptr<const FetchGate> gate,
                   Fetch fetch = SmallShellIcons());
  // Cancels and drops the results not delivered yet; waits for the fetch under way, EndWait at
  // most, handling what other threads send to this one meanwhile.
  ~ThreadIconLoader() override;
  ThreadIconLoader(const ThreadIconLoader&) = delete;
  ThreadIconLoader& operator=(const ThreadIconLoader&) = delete;

  void Load(std::uint32_t build, std::vector<platform::IconRequest> requests) override;
  void Prefer(std::uint32_t build, const std::vector<int>& images) override;
  void Cancel() override;

  // The shell's small icons, read back on a canvas of the worker's own.
  static Fetch SmallShellIcons();

 private:
  // What the worker shares with the loader; it outlives a loader whose worker was left behind.
  struct Shared;
  static LRESULT CALLBACK WakeProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static void Work(const std::shared_ptr<Shared>& shared);
  void Deliver();

  platform::IconSink& sink_;
  ExceptionReporter& reporter_;
  WindowHandle window_;
  std::shared_ptr<Shared> shared_;
  std::thread worker_;  // last: it starts once everything else is there
};

}  // namespace kanpyon::win32
