// The menu following its folders under Wine, in one process with the program's form, on trees of
// 20,000 files in 200 folders, every icon loaded first:
//   - latency, the user folder alone shown: a file made at its top level, 50 times, until a
//     rebuilt registry lists it (the build has ended then); median, 95th percentile and maximum;
//   - then with three watched roots (the user folder, Favorites and the Desktop):
//   - burst: 10,000 files made as fast as Wine makes them, at most 1,000 a second, by another
//     thread: the builds they cause and when each ended, against what the watch promises for a
//     stream of that length (one build per TFolderWatch::LongestWait while it goes on, one once
//     it has gone quiet), and the longest the message loop was kept from a message (a right
//     click waits at most that long);
//   - idle: the process's CPU time over 60 s without changes (the watcher's thread included).
// Only the roots' own entries change, since Wine's watch is not recursive.
//
//   FollowWineBench [tree folder]     (default C:\KanpyonBench; two more trees beside it)
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/FolderWatch.h"
#include "app/MainForm.h"
#include "bench/win32/BenchTree.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"

namespace {

using namespace kanpyon;
using bench::Clock;
using bench::SecondsSince;

constexpr int Groups = 20;
constexpr int SubFolders = 9;
constexpr int FilesPerFolder = 100;
constexpr int Changes = 50;
constexpr int BurstFiles = 10000;

// Dispatches what has come, telling `afterEach` after each message; returns the longest a single
// message took, in seconds.
double PumpFor(double seconds, const std::function<void()>& afterEach = {}) {
  double longest = 0;
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    // Sleeps until a message comes or the time is up, so an idle loop costs nothing itself.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::max<long long>(left, 0) + 1), QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      const auto start = Clock::now();
      DispatchMessageW(&message);
      longest = std::max(longest, SecondsSince(start));
      if (afterEach) afterEach();
    }
  }
  return longest;
}

bool Lists(const MainForm& form, const std::string& path) {
  const auto all = form.Entries.All();
  return std::any_of(all.rbegin(), all.rend(), [&](const Entry& rec) { return rec.path == path; });
}

double ProcessCpuSeconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  auto seconds = [](const FILETIME& t) { return ((std::uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime) / 1e7; };
  return seconds(kernel) + seconds(user);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring root = argc > 1 ? argv[1] : L"C:\\KanpyonBench";
  const std::wstring favorites = root + L"Favorites";
  const std::wstring desktop = root + L"Desktop";
  for (const std::wstring& tree : {root, favorites, desktop}) {
    if (!bench::MakeTree(tree, Groups, SubFolders, FilesPerFolder)) {
      std::fprintf(stderr, "cannot make the tree at %ls (error %lu)\n", tree.c_str(), GetLastError());
      return 1;
    }
  }
  const std::string userPath = win32::Narrow(root);

  win32::Win32Platform platform;
  MainForm form(platform);
  form.Settings.Display = DisplaySettings{};
  form.Settings.Display.AllFiles = true;
  form.Build.FavoritesFolder = win32::Narrow(favorites);
  form.Build.DesktopFolder = win32::Narrow(desktop);
  form.Settings.UserFolder = userPath;
  form.Build.Rebuild(userPath);
  bench::WaitForIcons(form.Menu.Images);
  PumpFor(1);

  std::vector<double> latency;
  for (int i = 0; i < Changes; ++i) {
    wchar_t name[32];
    std::swprintf(name, 32, L"\\Added %02d.txt", i);
    const auto start = Clock::now();
    bench::MakeFile(root + name);
    const std::string added = userPath + win32::Narrow(name);
    std::uint32_t seen = form.Icons.Build();
    while (SecondsSince(start) < 10) {
      PumpFor(0.005);
      if (form.Icons.Build() != seen) {
        seen = form.Icons.Build();
        if (Lists(form, added)) break;
      }
    }
    latency.push_back(Lists(form, added) ? SecondsSince(start) : 1e9);
    PumpFor(0.5);
  }
  std::sort(latency.begin(), latency.end());
  std::printf("FollowWineBench: %zu entries in the user folder\n", form.Entries.Count());
  std::printf("  file made to a build that lists it, %d changes: median %.0f ms, 95th percentile %.0f ms, max %.0f ms\n",
              Changes, latency[latency.size() / 2] * 1e3, latency[latency.size() * 95 / 100 - 1] * 1e3,
              latency.back() * 1e3);

  form.Settings.Display.ShowFavorites = true;
  form.Settings.Display.ShowDesktop = true;
  form.Build.Rebuild(userPath);
  bench::WaitForIcons(form.Menu.Images);
  PumpFor(1);
  std::printf("  %zu entries in three watched roots:\n", form.Entries.Count());

  const std::uint32_t before = form.Icons.Build();
  std::atomic<bool> made{false};
  const auto burstStart = Clock::now();
  std::thread maker([&] {
    for (int i = 0; i < BurstFiles; ++i) {
      wchar_t name[32];
      std::swprintf(name, 32, L"\\Burst %05d.txt", i);
      bench::MakeFile(root + name);
      const double due = (i + 1) * 10.0 / BurstFiles;
      const double late = due - SecondsSince(burstStart);
      if (late > 0) Sleep(static_cast<DWORD>(late * 1e3));
    }
    made = true;
  });
  // When each build ended, from the burst's start: the message that ran it has just returned.
  std::vector<double> ended;
  std::uint32_t seen = before;
  const auto noteBuild = [&] {
    if (form.Icons.Build() == seen) return;
    seen = form.Icons.Build();
    ended.push_back(SecondsSince(burstStart));
  };
  double longest = 0;
  while (!made) longest = std::max(longest, PumpFor(0.1, noteBuild));
  const double burstSeconds = SecondsSince(burstStart);
  maker.join();
  longest = std::max(longest, PumpFor(3, noteBuild));
  const double stream = TFolderWatch::LongestWait / 1e3;
  const int promised = static_cast<int>(std::ceil(burstSeconds / stream)) + 1;
  std::printf("  burst of %d files in %.1f s: %u builds (at most %d: one per %.0f s of the stream, one after it); "
              "longest message %.0f ms\n",
              BurstFiles, burstSeconds, form.Icons.Build() - before, promised, stream, longest * 1e3);
  std::printf("    builds ended at");
  for (const double t : ended) std::printf(" %.1f", t);
  std::printf(" s");
  if (ended.size() > 1) {
    double shortest = 1e9;
    for (std::size_t i = 1; i < ended.size(); ++i) shortest = std::min(shortest, ended[i] - ended[i - 1]);
    std::printf("; shortest gap %.1f s", shortest);
  }
  std::printf("\n");
  bench::WaitForIcons(form.Menu.Images);
  PumpFor(2);

  const double cpu = ProcessCpuSeconds();
  PumpFor(60);
  std::printf("  idle 60 s: %.3f s CPU (the process, every thread)\n", std::max(0.0, ProcessCpuSeconds() - cpu));
  return 0;
}
