// The worker thread that watches the menu's folders: a change under a root, however deep, reaches
// the UI thread through its message loop as one report of the watch in force, also one made right
// after Watch returns; a root that is missing stays unwatched without a word and is watched once a
// retry finds it; a root removed is reported; a root that refuses its read does not keep the
// watcher from ending.
#include "platform/win32/FolderWatcher_win.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"
#include "tests/support/ScratchFolder.h"
#include "tests/win32/PumpUntil.h"

namespace kanpyon::win32 {
namespace {


struct Recorder final : platform::FolderChangeSink {
  std::vector<std::uint32_t> reports;
  std::vector<DWORD> threads;
  void FoldersChanged(std::uint32_t watch) override {
    reports.push_back(watch);
    threads.push_back(GetCurrentThreadId());
  }
};


void Pump(int milliseconds) { PumpUntil([] { return false; }, milliseconds); }

// A fresh folder under the temporary folder, removed with its contents afterwards.
class TempFolder : public support::ScratchFolder {
 public:
  using ScratchFolder::ScratchFolder;
  std::string Narrow() const { return win32::Narrow(Path()); }
};

void MakeFile(const std::wstring& path) { ASSERT_TRUE(support::MakeFile(path)) << "a file of the test"; }

// Ends the test program when a step takes longer than its bound: a hung step would otherwise hang
// the whole suite, with no word of which test it was.
class Watchdog {
 public:
  Watchdog(DWORD milliseconds, const char* what)
      : done_(CreateEventW(nullptr, TRUE, FALSE, nullptr)), thread_([this, milliseconds, what] {
          if (WaitForSingleObject(done_, milliseconds) == WAIT_OBJECT_0) return;
          std::fprintf(stderr, "%s within %lu ms\n", what, milliseconds);
          std::fflush(stderr);
          TerminateProcess(GetCurrentProcess(), 1);
        }) {}
  ~Watchdog() {
    SetEvent(done_);
    thread_.join();
    CloseHandle(done_);
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  HANDLE done_;
  std::thread thread_;
};

bool UnderWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

TEST(FolderWatcherTest, ABurstUnderARootIsFewReportsOnTheUiThread) {
  Win32Platform platform;
  TempFolder root(L"KanpyonWatch");
  Recorder sink;
  ThreadFolderWatcher watcher(sink, platform.Reporter());
  watcher.Watch(3, {root.Narrow()});
  Pump(300);
  ASSERT_TRUE(sink.reports.empty()) << "a new watch reports nothing by itself";

  for (int i = 0; i < 50; ++i) MakeFile(root.Path() + L"\\new" + std::to_wstring(i) + L".txt");
  ASSERT_TRUE(PumpUntil([&] { return !sink.reports.empty(); }));
  Pump(300);
  EXPECT_EQ(sink.reports, std::vector<std::uint32_t>(sink.reports.size(), 3u));
  EXPECT_LT(sink.reports.size(), 50u) << "a burst is told in few reports";
  EXPECT_EQ(sink.threads.front(), GetCurrentThreadId());
}

// Windows reports the whole subtree (bWatchSubtree). Wine watches only the root's own entries
// (its inotify watch is not recursive), so there changes below the root's level wait for the
// refresh command.
TEST(FolderWatcherTest, AChangeDeepUnderARootIsReportedOnWindows) {
  if (UnderWine()) GTEST_SKIP() << "Wine leaves out the sub-folders of a watched folder";
  Win32Platform platform;
  TempFolder root(L"KanpyonWatchDeep");
  ASSERT_TRUE(CreateDirectoryW((root.Path() + L"\\Sub").c_str(), nullptr));
  Recorder sink;
  ThreadFolderWatcher watcher(sink, platform.Reporter());
  watcher.Watch(3, {root.Narrow()});
  Pump(300);
  MakeFile(root.Path() + L"\\Sub\\deep.txt");
  EXPECT_TRUE(PumpUntil([&] { return !sink.reports.empty(); }));
}

// The build scans its roots right after Watch: a root armed only later would miss what changes
// in between, and the menu would lack it until something else changed.
TEST(FolderWatcherTest, AFileMadeRightAfterWatchReturnsIsReported) {
  Win32Platform platform;
  Recorder sink;
  ThreadFolderWatcher watcher(sink, platform.Reporter());
  for (std::uint32_t watch = 1; watch <= 5; ++watch) {
    SCOPED_TRACE(watch);
    TempFolder root(L"KanpyonWatchNow" + std::to_wstring(watch));
    watcher.Watch(watch, {root.Narrow()});
    MakeFile(root.Path() + L"\\made.txt");
    ASSERT_TRUE(PumpUntil([&] { return !sink.reports.empty(); }, 5000));
    EXPECT_EQ(sink.reports.back(), watch);
    // Whatever the old root still says belongs to a watch that is over.
    watcher.Watch(watch + 100, {});
    Pump(100);
    sink.reports.clear();
  }
}

TEST(FolderWatcherTest, ARootWatchedAlreadyKeepsItsWatchWhenTheRootsChange) {
  Win32Platform platform;
  TempFolder first(L"KanpyonWatchKept");
  TempFolder second(L"KanpyonWatchAdded");
  Recorder sink;
  ThreadFolderWatcher watcher(sink, platform.Reporter());
  for (std::uint32_t watch = 1; watch <= 5; ++watch) {
    SCOPED_TRACE(watch);
    watcher.Watch(watch * 2, {first.Narrow()});
    Pump(200);
    sink.reports.clear();
    watcher.Watch(watch * 2 + 1, {first.Narrow(), second.Narrow()});
    MakeFile(first.Path() + L"\\kept" + std::to_wstring(watch) + L".txt");
    ASSERT_TRUE(PumpUntil([&] { return !sink.reports.empty(); }, 5000));
    EXPECT_EQ(sink.reports.back(), watch * 2 + 1);
  }
}

TEST(FolderWatcherTest, AnEarlierWatchsReportsAreDropped) {
  Win32Platform platform;
  TempFolder first(L"KanpyonWatchA");
  TempFolder second(L"KanpyonWatchB");
  Recorder sink;
  ThreadFolderWatcher watcher(sink, platform.Reporter());
  watcher.Watch(1, {first.Narrow()});
  Pump(200);
  MakeFile(first.Path() + L"\\x.txt");
  watcher.Watch(2, {second.Narrow()});
  Pump(500);
  EXPECT_TRUE(sink.reports.empty()) << "the old root's change came after its watch ended";
  MakeFile(second.Path() + L"\\y.txt");
  ASSERT_TRUE(PumpUntil([&] { return !sink.reports.empty(); }));
  EXPECT_EQ(sink.reports.front(), 2u);
}

TEST(FolderWatcherTest, AMissingRootIsWatchedOnceARetryFindsIt) {
  Win32Platform platform;
  TempFolder parent(L"KanpyonWatchP");
  const std::wstring later = parent.Path() + L"\\Later";
  Recorder sink;
  ThreadFolderWatcher watcher(sink, platform.Reporter());
  watcher.Watch(7, {Narrow(later), ""});
  Pump(200);
  watcher.Retry();
  Pump(300);
  EXPECT_TRUE(sink.reports.empty()) << "still missing: nothing to say";

  ASSERT_TRUE(CreateDirectoryW(later.c_str(), nullptr));
  watcher.Retry();
  ASSERT_TRUE(PumpUntil([&] { return !sink.reports.empty(); })) << "the root that came back is reported";
  sink.reports.clear();
  Pump(200);
  MakeFile(later + L"\\z.txt");
  EXPECT_TRUE(PumpUntil([&] { return !sink.reports.empty(); })) << "and watched from then on";
}

TEST(FolderWatcherTest, ARenamedRootIsReportedAtTheRetryAndWatchedWhenItIsBack) {
  Win32Platform platform;
  TempFolder parent(L"KanpyonWatchR");
  const std::wstring root = parent.Path() + L"\\Root";
  const std::wstring away = parent.Path() + L"\\Away";
  ASSERT_TRUE(CreateDirectoryW(root.c_str(), nullptr));
  Recorder sink;
  ThreadFolderWatcher watcher(sink, platform.Reporter());
  watcher.Watch(4, {Narrow(root)});
  Pump(200);
  // The watch follows the folder, so nothing tells of the rename until the check at the next
  // opening of the menu.
  ASSERT_TRUE(MoveFileW(root.c_str(), away.c_str()));
  watcher.Retry();
  ASSERT_TRUE(PumpUntil([&] { return !sink.reports.empty(); }));
  EXPECT_EQ(sink.reports.front(), 4u);

  sink.reports.clear();
  ASSERT_TRUE(MoveFileW(away.c_str(), root.c_str()));
  watcher.Retry();
  ASSERT_TRUE(PumpUntil([&] { return !sink.reports.empty(); })) << "back in its place";
  sink.reports.clear();
  Pump(200);
  MakeFile(root + L"\\back.txt");
  EXPECT_TRUE(PumpUntil([&] { return !sink.reports.empty(); }));
}

// On Windows a folder deleted while it is watched is "delete pending": the read ends, and the
// folder opens no more. Wine keeps it whole until the last handle closes.
// https://learn.microsoft.com/en-us/windows/win32/api/fileapi/nf-fileapi-removedirectoryw
TEST(FolderWatcherTest, ADeletedRootIsReportedOnWindows) {
  if (UnderWine()) GTEST_SKIP() << "Wine keeps a watched folder until its watch ends";
  Win32Platform platform;
  TempFolder parent(L"KanpyonWatchD");
  const std::wstring root = parent.Path() + L"\\Root";
  ASSERT_TRUE(CreateDirectoryW(root.c_str(), nullptr));
  Recorder sink;
  ThreadFolderWatcher watcher(sink, platform.Reporter());
  watcher.Watch(5, {Narrow(root)});
  Pump(200);
  ASSERT_TRUE(RemoveDirectoryW(root.c_str()));
  watcher.Retry();
  ASSERT_TRUE(PumpUntil([&] { return !sink.reports.empty(); }));
  EXPECT_EQ(sink.reports.front(), 5u);
}

// A root that opens as a folder would and then refuses the read: a file where the folder was (a
// share or a file system that cannot watch refuses the same way, ERROR_INVALID_FUNCTION). No
// read was started, so there is nothing to wait for; the other roots are watched all the same,
// and the watcher ends at once, not left behind.
// https://learn.microsoft.com/en-us/windows/win32/api/winbase/nf-winbase-readdirectorychangesw
TEST(FolderWatcherTest, ARootThatRefusesItsReadLetsTheWatcherEnd) {
  Win32Platform platform;
  TempFolder parent(L"KanpyonWatchRefused");
  const std::wstring root = parent.Path() + L"\\Root";
  const std::wstring away = parent.Path() + L"\\Away";
  const std::wstring other = parent.Path() + L"\\Other";
  ASSERT_TRUE(CreateDirectoryW(root.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(other.c_str(), nullptr));
  Recorder sink;
  auto watcher = std::make_unique<ThreadFolderWatcher>(sink, platform.Reporter());
  const Watchdog watchdog(30000, "the watcher of a root that refuses its read did not end");
  watcher->Watch(6, {Narrow(root), Narrow(other)});
  // The folder goes and a file of its name comes: the first retry finds the root gone, the
  // second opens the file as the folder and is refused.
  ASSERT_TRUE(MoveFileW(root.c_str(), away.c_str()));
  MakeFile(root);
  watcher->Retry();
  ASSERT_TRUE(PumpUntil([&] { return !sink.reports.empty(); }));
  watcher->Retry();
  Pump(300);
  sink.reports.clear();

  MakeFile(other + L"\\still.txt");
  EXPECT_TRUE(PumpUntil([&] { return !sink.reports.empty(); }, 5000)) << "the other root is still watched";
  const ULONGLONG start = GetTickCount64();
  watcher.reset();
  EXPECT_LT(GetTickCount64() - start, ThreadFolderWatcher::EndWait) << "the worker ended, not left behind";
}

}  // namespace
}  // namespace kanpyon::win32
