#include "platform/win32/IconLoader_win.h"

#include <deque>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/IconQueue.h"
#include "platform/WindowMessages.h"
#include "platform/win32/Apartment_win.h"
#include "platform/win32/Dispatch.h"
#include "platform/win32/HiddenWindow.h"
#include "platform/win32/ShellIcons_win.h"
#include "platform/win32/Waits_win.h"
#include "ui/Errors.h"

namespace kanpyon::win32 {

namespace {

// The worker waits while this many results wait for the UI thread, so a UI thread that is busy
// for a while (copying the icon sheet, say) does not have them pile up.
constexpr std::size_t MaxUndelivered = 64;
// How often a worker whose wake-up could not be posted (a full message queue) tries again.
constexpr DWORD RepostInterval = 100;

}  // namespace

FetchGate::FetchGate() : mayGo_(CreateEventW(nullptr, TRUE, TRUE, nullptr)) {
  if (!mayGo_) throw SystemRefused("CreateEventW");
}

void FetchGate::Hold(bool hold) {
  if (hold) {
    ResetEvent(mayGo_.Get());
  } else {
    SetEvent(mayGo_.Get());
  }
}

struct ThreadIconLoader::Shared {
  struct Result {
    std::uint32_t build;
    int image;
    Pixels pixels;
  };

  Fetch fetch;
  std::shared_ptr<const FetchGate> gate;
  HWND window = nullptr;
  // Auto-reset: work was queued, or the UI thread made room for results.
  EventHandle wake{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
  // Manual-reset, in every wait of the worker: the loader is going. Once set it stays set, so no
  // wait can take it from another.
  EventHandle stop{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  // Manual-reset: the worker has left its work.
  EventHandle finished{CreateEventW(nullptr, TRUE, FALSE, nullptr)};

  std::mutex mutex;
  platform::IconQueue queue;    // under mutex
  std::deque<Result> results;   // under mutex: fetched, not taken by the UI thread yet
  bool wakePosted = false;      // under mutex: a wake-up is on its way for them
  bool stopping = false;        // under mutex

  // Under mutex. The window is only posted to before the loader destroys it.
  void PostWake() {
    if (!wakePosted && !stopping && !results.empty()) wakePosted = PostMessageW(window, WM_ICON_LOADED, 0, 0) != FALSE;
  }
};

ThreadIconLoader::Fetch ThreadIconLoader::SmallShellIcons() {
  return [canvas = std::make_shared<IconCanvas>()](const platform::IconRequest& request) {
    const auto icon = FetchShellIcon(request.path, platform::IconSize::Small, request.source, canvas);
    return icon ? icon->Render() : Pixels{};
  };
}

ThreadIconLoader::ThreadIconLoader(platform::IconSink& sink, ExceptionReporter& reporter,
                                   std::shared_ptr<const FetchGate> gate, Fetch fetch)
    : sink_(sink),
      reporter_(reporter),
      // Message-only: the wake-ups need a window of the UI thread, not one anybody sees.
      window_(CreateHiddenWindow(L"KanpyonIconLoader", WakeProc, HWND_MESSAGE, this)),
      shared_(std::make_shared<Shared>()) {
  if (!window_ || !shared_->wake || !shared_->stop || !shared_->finished) {
    throw SystemRefused("CreateWindowExW, CreateEventW");
  }
  shared_->fetch = std::move(fetch);
  shared_->gate = std::move(gate);
  shared_->window = window_.Get();
  worker_ = std::thread([shared = shared_] { Work(shared); });
}

ThreadIconLoader::~ThreadIconLoader() {
  {
    const std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
    shared_->queue.Cancel();
    shared_->results.clear();
  }
  SetEvent(shared_->stop.Get());
  // A worker inside a shell call that does not return is left to the end of the process; it
  // holds its own share of what it touches and posts nothing once stopping is set.
  if (WaitHandlingSent(shared_->finished.Get(), EndWait)) {
    worker_.join();
  } else {
    worker_.detach();
  }
}

void ThreadIconLoader::Load(std::uint32_t build, std::vector<platform::IconRequest> requests) {
  {
    const std::lock_guard lock(shared_->mutex);
    shared_->queue.Load(build, std::move(requests));
  }
  SetEvent(shared_->wake.Get());
}

void ThreadIconLoader::Prefer(std::uint32_t build, const std::vector<int>& images) {
  const std::lock_guard lock(shared_->mutex);
  shared_->queue.Prefer(build, images);
}

void ThreadIconLoader::Cancel() {
  const std::lock_guard lock(shared_->mutex);
  shared_->queue.Cancel();
}

LRESULT CALLBACK ThreadIconLoader::WakeProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* loader = WindowSink<ThreadIconLoader>(window, message, lparam);
  if (message != WM_ICON_LOADED || loader == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  loader->Deliver();
  return 0;
}

void ThreadIconLoader::Deliver() {
  std::deque<Shared::Result> arrived;
  {
    const std::lock_guard lock(shared_->mutex);
    arrived.swap(shared_->results);
    shared_->wakePosted = false;
  }
  // The worker may be waiting for room.
  if (arrived.size() >= MaxUndelivered) SetEvent(shared_->wake.Get());
  for (const Shared::Result& result : arrived) {
    Guarded(reporter_, [&] { sink_.IconLoaded(result.build, result.image, result.pixels); });
  }
}

void ThreadIconLoader::Work(const std::shared_ptr<Shared>& shared) {
  {
    const ApartmentThread apartment;
    const HANDLE stop = shared->stop.Get();
    for (;;) {
      if (WaitDispatchingAll({stop, shared->gate->MayGo()}) == 0) break;
      std::optional<platform::IconQueue::Job> job;
      bool stranded = false;
      {
        const std::lock_guard lock(shared->mutex);
        if (shared->results.size() < MaxUndelivered) job = shared->queue.Take();
        shared->PostWake();
        stranded = !shared->results.empty() && !shared->wakePosted;
      }
      if (!job) {
        if (WaitDispatchingAll({stop, shared->wake.Get()}, stranded ? RepostInterval : INFINITE) == 0) break;
        continue;
      }
      Shared::Result result{job->build, job->request.image, {}};
      try {
        result.pixels = shared->fetch(job->request);
      } catch (...) {
        // Nothing may leave the thread; the image stays a blank cell.
      }
      const std::lock_guard lock(shared->mutex);
      if (shared->stopping) break;
      shared->results.push_back(std::move(result));
      shared->PostWake();
    }
  }
  SetEvent(shared->finished.Get());
}

}  // namespace kanpyon::win32
