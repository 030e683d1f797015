#include "platform/win32/FolderWatcher_win.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/WindowMessages.h"
#include "platform/win32/Dispatch.h"
#include "platform/win32/HiddenWindow.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"
#include "ui/Errors.h"

namespace kanpyon::win32 {

namespace {

// Names made, removed or renamed, of files and of folders; a write or an attribute change does
// not change the menu.
constexpr DWORD WatchedChanges = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME;
// The records are never read (any change means building anew), so the buffer only has to hold
// a burst between two wake-ups; over the network it may not pass 64 KB.
// https://learn.microsoft.com/en-us/windows/win32/api/winbase/nf-winbase-readdirectorychangesw
constexpr DWORD BufferBytes = 16 * 1024;
// How long a cancelled read is waited for. One on a share whose server has gone may not end.
constexpr DWORD CancelWait = 500;

FileHandle OpenFolder(const std::wstring& path, DWORD flags) {
  return FileHandle(CreateFileW(path.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr));
}

// Whether two handles name one folder: the same file on the same volume.
bool SameFolder(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION first;
  BY_HANDLE_FILE_INFORMATION second;
  if (!GetFileInformationByHandle(a, &first) || !GetFileInformationByHandle(b, &second)) return false;
  return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber && first.nFileIndexHigh == second.nFileIndexHigh &&
         first.nFileIndexLow == second.nFileIndexLow;
}

// What a read writes into while it is under way: its record, its buffer and the event the record
// names.
struct Read {
  EventHandle done{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  OVERLAPPED overlapped{};
  // DWORD-aligned, as the records are.
  std::unique_ptr<DWORD[]> buffer = std::make_unique<DWORD[]>(BufferBytes / sizeof(DWORD));
};

// One root's watch, on the worker thread alone: the directory handle and its read.
class WatchedRoot {
 public:
  // Nothing may leave the worker: a root whose event cannot be made stays unwatched.
  explicit WatchedRoot(std::wstring path) : path_(std::move(path)) { Open(); }
  ~WatchedRoot() { Close(); }
  WatchedRoot(const WatchedRoot&) = delete;
  WatchedRoot& operator=(const WatchedRoot&) = delete;

  const std::wstring& Path() const { return path_; }
  // Whether a read is under way.
  bool Watched() const { return reading_; }
  HANDLE Done() const { return read_->done.Get(); }

  // Opens the folder and starts its read; false when it is missing or refuses. A read refused at
  // once (a file where the folder was; a share or a file system that cannot watch answers
  // ERROR_INVALID_FUNCTION) never started, so nothing waits for it.
  // https://learn.microsoft.com/en-us/windows/win32/api/winbase/nf-winbase-readdirectorychangesw
  bool Open() {
    Close();
    if (!read_->done) return false;
    directory_ = OpenFolder(path_, FILE_FLAG_OVERLAPPED);
    if (directory_ && !Arm()) directory_ = FileHandle();
    return reading_;
  }

  // The read has ended: takes its result and starts the next one. The root is unwatched when
  // its watch is lost (the folder gone, the share or the drive away).
  void Completed() {
    reading_ = false;
    DWORD bytes = 0;
    const bool read = GetOverlappedResult(directory_.Get(), &read_->overlapped, &bytes, FALSE) != 0;
    // A read that overflowed (no bytes, or ERROR_NOTIFY_ENUM_DIR) is a change like any other.
    if ((read || GetLastError() == ERROR_NOTIFY_ENUM_DIR) && Arm()) return;
    directory_ = FileHandle();
  }

  // Still where it was. A root renamed keeps its handle while its path names nothing or another
  // folder; one deleted stays "delete pending" while the handle is open, and opens no more.
  bool InPlace() const {
    const FileHandle now = OpenFolder(path_, 0);
    return now && SameFolder(now.Get(), directory_.Get());
  }

  void Close() {
    if (reading_) Cancel();
    directory_ = FileHandle();
  }

 private:
  bool Arm() {
    ResetEvent(read_->done.Get());
    read_->overlapped = OVERLAPPED{};
    read_->overlapped.hEvent = read_->done.Get();
    reading_ = ReadDirectoryChangesW(directory_.Get(), read_->buffer.get(), BufferBytes, TRUE, WatchedChanges, nullptr,
                                     &read_->overlapped, nullptr) != 0;
    return reading_;
  }

  // The read must be over before its buffer and record go. One that does not end in time may
  // still be written into by the system: it is left to the end of the process, and the root
  // takes a fresh one.
  void Cancel() {
    reading_ = false;
    if (CancelIo(directory_.Get()) && WaitForSingleObject(read_->done.Get(), CancelWait) == WAIT_OBJECT_0) return;
    static_cast<void>(read_.release());
    read_ = std::make_unique<Read>();
  }

  std::wstring path_;
  std::unique_ptr<Read> read_ = std::make_unique<Read>();
  FileHandle directory_;
  bool reading_ = false;
};

// The roots for these paths, in their order: one watched already keeps its watch (and the changes
// it holds), one missing so far is tried again, the others are opened; the roots no longer asked
// for end. True when a root took its watch now.
bool Rearm(std::vector<std::unique_ptr<WatchedRoot>>& roots, std::vector<std::wstring>& paths) {
  std::vector<std::unique_ptr<WatchedRoot>> next;
  bool armed = false;
  for (std::wstring& path : paths) {
    const auto same =
        std::find_if(roots.begin(), roots.end(), [&](const auto& root) { return root && root->Path() == path; });
    if (same == roots.end()) {
      next.push_back(std::make_unique<WatchedRoot>(std::move(path)));
      armed = next.back()->Watched() || armed;
    } else {
      next.push_back(std::move(*same));
      if (!next.back()->Watched()) armed = next.back()->Open() || armed;
    }
  }
  roots = std::move(next);
  return armed;
}

}  // namespace

struct ThreadFolderWatcher::Shared {
  HWND window = nullptr;
  // Auto-reset: a command waits for the worker, or the watcher is ending.
  EventHandle wake{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
  // Auto-reset: the worker has armed the roots of a Watch.
  EventHandle armed{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
  // Manual-reset: the worker has left its work.
  EventHandle finished{CreateEventW(nullptr, TRUE, FALSE, nullptr)};

  std::mutex mutex;
  // Under mutex: the commands for the worker.
  std::uint32_t watch = 0;
  std::vector<std::wstring> roots;
  std::uint64_t asked = 0;    // Watch calls so far
  std::uint64_t taken = 0;    // the last of them whose roots the worker has armed
  std::uint64_t awaited = 0;  // the one a Watch call still waits for (0: none)
  bool retry = false;
  bool stopping = false;
  // Under mutex: the watches that reported since the UI thread last looked, and whether the
  // wake-up message for them is on its way. The window is only posted to before the watcher
  // destroys it.
  std::vector<std::uint32_t> reports;
  bool posted = false;

  void Report(std::uint32_t changed) {
    const std::lock_guard lock(mutex);
    if (stopping) return;
    if (std::find(reports.begin(), reports.end(), changed) == reports.end()) reports.push_back(changed);
    if (posted) return;
    // Should the post fail (a full queue), the next report posts again.
    posted = PostMessageW(window, WM_FOLDERS_CHANGED, 0, 0) != 0;
  }
};

ThreadFolderWatcher::ThreadFolderWatcher(platform::FolderChangeSink& sink, ExceptionReporter& reporter)
    : sink_(sink),
      reporter_(reporter),
      // Message-only: the reports need a window of the UI thread, not one anybody sees.
      window_(CreateHiddenWindow(L"KanpyonFolderWatcher", ReportProc, HWND_MESSAGE, this)),
      shared_(std::make_shared<Shared>()) {
  if (!window_ || !shared_->wake || !shared_->armed || !shared_->finished) {
    throw SystemRefused("CreateWindowExW, CreateEventW");
  }
  shared_->window = window_.Get();
  worker_ = std::thread([shared = shared_] { Work(shared); });
}

ThreadFolderWatcher::~ThreadFolderWatcher() {
  {
    const std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
    shared_->reports.clear();
  }
  SetEvent(shared_->wake.Get());
  // A worker inside a call that does not return holds its own share of what it touches and
  // posts nothing once stopping is set.
  if (WaitForSingleObject(shared_->finished.Get(), EndWait) == WAIT_OBJECT_0) {
    worker_.join();
  } else {
    worker_.detach();
  }
}

void ThreadFolderWatcher::Watch(std::uint32_t watch, const std::vector<std::string>& roots) {
  current_ = watch;
  std::uint64_t asked = 0;
  {
    const std::lock_guard lock(shared_->mutex);
    shared_->watch = watch;
    shared_->roots.clear();
    for (const std::string& root : roots) {
      if (!root.empty()) shared_->roots.push_back(Wide(root));
    }
    asked = ++shared_->asked;
    shared_->awaited = asked;
  }
  SetEvent(shared_->wake.Get());
  // The build scans the roots once this returns: a root armed after its scan would miss what
  // changes in between. A plain wait: nothing else of the program runs in the middle of a build.
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    {
      const std::lock_guard lock(shared_->mutex);
      if (shared_->taken >= asked) break;
    }
    const ULONGLONG spent = GetTickCount64() - start;
    if (spent >= ArmWait ||
        WaitForSingleObject(shared_->armed.Get(), static_cast<DWORD>(ArmWait - spent)) != WAIT_OBJECT_0) {
      break;
    }
  }
  // From now on the worker reports the roots it arms for this watch.
  const std::lock_guard lock(shared_->mutex);
  shared_->awaited = 0;
}

void ThreadFolderWatcher::Retry() {
  {
    const std::lock_guard lock(shared_->mutex);
    shared_->retry = true;
  }
  SetEvent(shared_->wake.Get());
}

LRESULT CALLBACK ThreadFolderWatcher::ReportProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* watcher = WindowSink<ThreadFolderWatcher>(window, message, lparam);
  if (message != WM_FOLDERS_CHANGED || watcher == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  return Guarded(watcher->reporter_, [&] { watcher->Deliver(); });
}

void ThreadFolderWatcher::Deliver() {
  std::vector<std::uint32_t> reports;
  {
    const std::lock_guard lock(shared_->mutex);
    reports.swap(shared_->reports);
    shared_->posted = false;
  }
  // An earlier watch's report is stale; the current one is told once, however often it came.
  if (std::find(reports.begin(), reports.end(), current_) != reports.end()) sink_.FoldersChanged(current_);
}

void ThreadFolderWatcher::Work(const std::shared_ptr<Shared>& shared) {
  try {
    WatchUntilStopped(*shared);
  } catch (...) {
    // Nothing may leave the thread; without memory the folders go unwatched.
  }
  SetEvent(shared->finished.Get());
}

void ThreadFolderWatcher::WatchUntilStopped(Shared& shared) {
  std::vector<std::unique_ptr<WatchedRoot>> roots;
  std::uint32_t watch = 0;
  for (;;) {
    bool retry = false;
    std::uint64_t asked = 0;
    std::optional<std::vector<std::wstring>> paths;
    {
      const std::lock_guard lock(shared.mutex);
      if (shared.stopping) return;
      if (shared.taken != shared.asked) {
        watch = shared.watch;
        paths = shared.roots;
        asked = shared.asked;
      }
      retry = std::exchange(shared.retry, false);
    }
    // Opened outside the lock: a share may take its time to answer.
    if (paths) {
      const bool armed = Rearm(roots, *paths);
      bool late = false;
      {
        const std::lock_guard lock(shared.mutex);
        shared.taken = asked;
        late = shared.awaited != asked;
      }
      SetEvent(shared.armed.Get());
      // Watch has stopped waiting: its build may have scanned before the watch began.
      if (armed && late) shared.Report(watch);
    }
    if (retry) {
      for (const auto& root : roots) {
        if (root->Watched()) {
          // One that left its place is watched again once it is back.
          if (root->InPlace()) continue;
          root->Close();
          shared.Report(watch);
        } else if (root->Open()) {
          shared.Report(watch);
        }
      }
    }

    // Every command and the end set the wake-up, so this sleep between changes ends with them.
    std::vector<HANDLE> handles{shared.wake.Get()};
    std::vector<WatchedRoot*> waiting;
    for (const auto& root : roots) {
      if (!root->Watched()) continue;
      handles.push_back(root->Done());
      waiting.push_back(root.get());
    }
    const DWORD result = WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, INFINITE);
    // Only bad handles make the wait fail; the watches end then rather than spin.
    if (result == WAIT_FAILED) return;
    if (result <= WAIT_OBJECT_0 || result >= WAIT_OBJECT_0 + handles.size()) continue;
    waiting[result - WAIT_OBJECT_0 - 1]->Completed();
    shared.Report(watch);
  }
}

std::unique_ptr<platform::FolderWatcher> Win32Platform::CreateFolderWatcher(platform::FolderChangeSink& sink) {
  return std::make_unique<ThreadFolderWatcher>(sink, Reporter());
}

}  // namespace kanpyon::win32
