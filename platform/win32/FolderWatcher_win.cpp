#include "platform/win32/FolderWatcher_win.h"

#include <algorithm>
#include <memory>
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

}  // namespace

// One root's watch, on the worker thread alone: the directory handle and its pending read.
class ThreadFolderWatcher::Root {
 public:
  // Nothing may leave the worker: a root whose event cannot be made stays unwatched.
  explicit Root(std::wstring path) : path_(std::move(path)), done_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    Open();
  }
  ~Root() { Close(); }
  Root(const Root&) = delete;
  Root& operator=(const Root&) = delete;

  bool Watched() const { return static_cast<bool>(directory_); }
  HANDLE Done() const { return done_.Get(); }

  // Opens the folder and starts its read; false when it is missing or refuses (a share or a
  // drive whose file system cannot watch).
  bool Open() {
    Close();
    if (!done_) return false;
    directory_ = OpenFolder(path_, FILE_FLAG_OVERLAPPED);
    if (!directory_) return false;
    if (!Arm()) Close();
    return Watched();
  }

  // The read has ended: takes its result and starts the next one. The root is unwatched when
  // its watch is lost (the folder gone, the share or the drive away).
  void Completed() {
    DWORD bytes = 0;
    const bool read = GetOverlappedResult(directory_.Get(), &overlapped_, &bytes, FALSE) != 0;
    // A read that overflowed (no bytes, or ERROR_NOTIFY_ENUM_DIR) is a change like any other.
    if ((!read && GetLastError() != ERROR_NOTIFY_ENUM_DIR) || !Arm()) Close();
  }

  // Still where it was. A root renamed keeps its handle while its path names nothing or another
  // folder; one deleted stays "delete pending" while the handle is open, and opens no more.
  bool InPlace() const {
    const FileHandle now = OpenFolder(path_, 0);
    return now && SameFolder(now.Get(), directory_.Get());
  }

  void Close() {
    if (!directory_) return;
    // The read must be over before its buffer and record go.
    DWORD bytes = 0;
    if (CancelIo(directory_.Get())) GetOverlappedResult(directory_.Get(), &overlapped_, &bytes, TRUE);
    directory_ = FileHandle();
    ResetEvent(done_.Get());
  }

 private:
  bool Arm() {
    overlapped_ = OVERLAPPED{};
    overlapped_.hEvent = done_.Get();
    return ReadDirectoryChangesW(directory_.Get(), buffer_.get(), BufferBytes, TRUE, WatchedChanges, nullptr,
                                 &overlapped_, nullptr) != 0;
  }

  std::wstring path_;
  EventHandle done_;
  FileHandle directory_;
  OVERLAPPED overlapped_{};
  // DWORD-aligned, as the records are.
  std::unique_ptr<DWORD[]> buffer_ = std::make_unique<DWORD[]>(BufferBytes / sizeof(DWORD));
};

ThreadFolderWatcher::ThreadFolderWatcher(platform::FolderChangeSink& sink, ExceptionReporter& reporter)
    : sink_(sink),
      reporter_(reporter),
      // Message-only: the reports need a window of the UI thread, not one anybody sees.
      window_(CreateHiddenWindow(L"KanpyonFolderWatcher", ReportProc, HWND_MESSAGE, this)),
      wake_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
  if (!window_ || !wake_) throw SystemRefused("CreateWindowExW, CreateEventW");
  worker_ = std::thread([this] { Work(); });
}

ThreadFolderWatcher::~ThreadFolderWatcher() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  SetEvent(wake_.Get());
  worker_.join();
}

void ThreadFolderWatcher::Watch(std::uint32_t watch, const std::vector<std::string>& roots) {
  current_ = watch;
  {
    const std::lock_guard lock(mutex_);
    watch_ = watch;
    roots_.clear();
    for (const std::string& root : roots) {
      if (!root.empty()) roots_.push_back(Wide(root));
    }
    rootsChanged_ = true;
  }
  SetEvent(wake_.Get());
}

void ThreadFolderWatcher::Retry() {
  {
    const std::lock_guard lock(mutex_);
    retry_ = true;
  }
  SetEvent(wake_.Get());
}

LRESULT CALLBACK ThreadFolderWatcher::ReportProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* watcher = WindowSink<ThreadFolderWatcher>(window, message, lparam);
  if (message != WM_FOLDERS_CHANGED || watcher == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  return Guarded(watcher->reporter_, [&] { watcher->Deliver(); });
}

void ThreadFolderWatcher::Deliver() {
  std::vector<std::uint32_t> reports;
  {
    const std::lock_guard lock(mutex_);
    reports.swap(reports_);
    posted_ = false;
  }
  // An earlier watch's report is stale; the current one is told once, however often it came.
  if (std::find(reports.begin(), reports.end(), current_) != reports.end()) sink_.FoldersChanged(current_);
}

void ThreadFolderWatcher::Report(std::uint32_t watch) {
  const std::lock_guard lock(mutex_);
  if (std::find(reports_.begin(), reports_.end(), watch) == reports_.end()) reports_.push_back(watch);
  if (posted_) return;
  // Should the post fail (a full queue), the next report posts again.
  posted_ = PostMessageW(window_.Get(), WM_FOLDERS_CHANGED, 0, 0) != 0;
}

void ThreadFolderWatcher::Work() {
  try {
    WatchUntilStopped();
  } catch (...) {
    // Nothing may leave the thread; without memory the folders go unwatched.
  }
}

void ThreadFolderWatcher::WatchUntilStopped() {
  std::vector<std::unique_ptr<Root>> roots;
  std::uint32_t watch = 0;
  for (;;) {
    bool retry = false;
    std::optional<std::vector<std::wstring>> paths;
    {
      const std::lock_guard lock(mutex_);
      if (stopping_) return;
      if (std::exchange(rootsChanged_, false)) {
        watch = watch_;
        paths = roots_;
      }
      retry = std::exchange(retry_, false);
    }
    // Opened outside the lock: a share may take its time to answer.
    if (paths) {
      roots.clear();
      for (std::wstring& path : *paths) roots.push_back(std::make_unique<Root>(std::move(path)));
    }
    if (retry) {
      for (const auto& root : roots) {
        if (root->Watched()) {
          // One that left its place is watched again once it is back.
          if (root->InPlace()) continue;
          root->Close();
          Report(watch);
        } else if (root->Open()) {
          Report(watch);
        }
      }
    }

    std::vector<HANDLE> handles{wake_.Get()};
    std::vector<Root*> waiting;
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
    Report(watch);
  }
}

std::unique_ptr<platform::FolderWatcher> Win32Platform::CreateFolderWatcher(platform::FolderChangeSink& sink) {
  return std::make_unique<ThreadFolderWatcher>(sink, Reporter());
}

}  // namespace kanpyon::win32
