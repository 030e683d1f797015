#include "platform/win32/IconLoader_win.h"

#include <objbase.h>

#include <memory>
#include <optional>
#include <utility>

#include "platform/WindowMessages.h"
#include "platform/win32/Dispatch.h"
#include "platform/win32/HiddenWindow.h"
#include "platform/win32/ShellIcons_win.h"
#include "ui/Errors.h"

namespace kanpyon::win32 {

namespace {

// The worker waits while this many results are on their way, so a UI thread that is busy for a
// while (copying the icon sheet, say) is not flooded: a thread's queue holds 10,000 posted
// messages at most, and other posts must still find room.
constexpr int MaxUndelivered = 64;

// The shell may reach shell extensions, which want COM on the calling thread as a
// single-threaded apartment; undone when the thread ends.
class ApartmentThread {
 public:
  ApartmentThread() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
  ~ApartmentThread() {
    if (initialised_) CoUninitialize();
  }
  ApartmentThread(const ApartmentThread&) = delete;
  ApartmentThread& operator=(const ApartmentThread&) = delete;

 private:
  bool initialised_;
};

// Set while fetches may go (the default), reset while a menu opens.
HANDLE FetchesMayGo() {
  static const EventHandle event(CreateEventW(nullptr, TRUE, TRUE, nullptr));
  return event.Get();
}

// Waits until one of the handles is set; a single-threaded apartment keeps its messages moving
// meanwhile.
void WaitPumping(DWORD count, const HANDLE* handles) {
  while (MsgWaitForMultipleObjects(count, handles, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + count) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
}

}  // namespace

void HoldIconFetches(bool hold) {
  if (hold) {
    ResetEvent(FetchesMayGo());
  } else {
    SetEvent(FetchesMayGo());
  }
}

// What travels in a posted message's lParam; owned by the message until it is delivered.
struct ThreadIconLoader::Result {
  std::uint32_t build;
  int image;
  Pixels pixels;
};

ThreadIconLoader::ThreadIconLoader(platform::IconSink& sink)
    : sink_(sink),
      // Message-only: the results need a window of the UI thread, not one anybody sees.
      window_(CreateHiddenWindow(L"KanpyonIconLoader", ResultProc, HWND_MESSAGE, this)),
      wake_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
  if (!window_ || !wake_) throw SystemRefused("CreateWindowExW, CreateEventW");
  worker_ = std::thread([this] { Work(); });
}

ThreadIconLoader::~ThreadIconLoader() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.Cancel();
  }
  SetEvent(wake_.Get());
  worker_.join();
  // Results posted and not delivered go with the loader; only posted messages are looked at, so
  // nothing else runs while the loader is destroyed.
  MSG message;
  while (PeekMessageW(&message, window_.Get(), WM_ICON_LOADED, WM_ICON_LOADED, PM_REMOVE | PM_QS_POSTMESSAGE)) {
    delete reinterpret_cast<Result*>(message.lParam);
  }
}

void ThreadIconLoader::Load(std::uint32_t build, std::vector<platform::IconRequest> requests) {
  {
    const std::lock_guard lock(mutex_);
    queue_.Load(build, std::move(requests));
  }
  SetEvent(wake_.Get());
}

void ThreadIconLoader::Prefer(std::uint32_t build, const std::vector<int>& images) {
  const std::lock_guard lock(mutex_);
  queue_.Prefer(build, images);
}

void ThreadIconLoader::Cancel() {
  const std::lock_guard lock(mutex_);
  queue_.Cancel();
}

LRESULT CALLBACK ThreadIconLoader::ResultProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* loader = WindowSink<ThreadIconLoader>(window, message, lparam);
  if (message != WM_ICON_LOADED || loader == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  const std::unique_ptr<Result> result(reinterpret_cast<Result*>(lparam));
  bool wasFull = false;
  {
    const std::lock_guard lock(loader->mutex_);
    wasFull = loader->undelivered_-- == MaxUndelivered;
  }
  if (wasFull) SetEvent(loader->wake_.Get());
  return Guarded([&] { loader->sink_.IconLoaded(result->build, result->image, result->pixels); });
}

void ThreadIconLoader::Work() {
  const ApartmentThread apartment;
  for (;;) {
    if (!WaitWhileHeld()) return;
    std::optional<platform::IconQueue::Job> job;
    {
      const std::lock_guard lock(mutex_);
      if (stopping_) return;
      if (undelivered_ < MaxUndelivered) job = queue_.Take();
    }
    if (!job) {
      WaitForWork();
      continue;
    }
    try {
      auto result = std::make_unique<Result>(Result{job->build, job->request.image, {}});
      if (const auto icon = FetchShellIcon(job->request.path, platform::IconSize::Small, job->request.source)) {
        result->pixels = icon->Render();
      }
      Post(std::move(result));
    } catch (...) {
      // Nothing may leave the thread; the image stays a blank cell.
    }
  }
}

void ThreadIconLoader::Post(std::unique_ptr<Result> result) {
  {
    const std::lock_guard lock(mutex_);
    ++undelivered_;
  }
  if (PostMessageW(window_.Get(), WM_ICON_LOADED, 0, reinterpret_cast<LPARAM>(result.get()))) {
    result.release();
    return;
  }
  const std::lock_guard lock(mutex_);
  --undelivered_;
}

void ThreadIconLoader::WaitForWork() {
  const HANDLE wake = wake_.Get();
  WaitPumping(1, &wake);
}

bool ThreadIconLoader::WaitWhileHeld() {
  const HANDLE handles[] = {FetchesMayGo(), wake_.Get()};
  while (WaitForSingleObject(handles[0], 0) == WAIT_TIMEOUT) {
    WaitPumping(2, handles);
    if (Stopping()) return false;
  }
  return true;
}

bool ThreadIconLoader::Stopping() {
  const std::lock_guard lock(mutex_);
  return stopping_;
}

}  // namespace kanpyon::win32
