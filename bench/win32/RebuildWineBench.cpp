// RebuildMenu on a real tree of 20,000 files in 200 folders under Wine, against baselines
// measured in the same process: a recursive FindFirstFileExW walk of the same tree, and the
// SHGetFileInfoW calls the build's icon loader makes, back to back on one thread (the file's own
// icon for programs and shortcuts, by name when it gives none; by name for the rest).
//
// A build hands its icons to the loader, which fetches them on its own thread after the build,
// and keeps the pictures of the files that have not changed since the build before. So the
// rebuild is measured in the states a running program meets:
//   - alone: the build before it has no pictures (the loader held back), so it keeps none and
//     fetches none; what --rebuild-only measures;
//   - with its icons kept: every icon of the build before has come and no file has changed, so
//     every picture is kept (the normal state of a running program);
//   - until every icon has come, cold: every file that brings an icon has a new last write time
//     since the build before, so every icon is fetched again;
//   - until every icon has come, warm: nothing has changed, nothing is fetched.
// Each round measures them in that order, the walk in turns with the first two.
//
//   RebuildWineBench [--rebuild-only] [tree folder]     (default C:\KanpyonBench)
//
// --rebuild-only measures the rebuild alone against the walk, without the icon calls, in a few
// seconds, so that two programs can be run in turns many times.
#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/MenuIcons.h"
#include "app/Unit1.h"
#include "bench/win32/BenchTree.h"
#include "platform/win32/IconLoader_win.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"

namespace {

using namespace kanpyon;
using bench::Clock;
using bench::SecondsSince;

constexpr int Groups = 20;
constexpr int SubFolders = 9;  // 20 x (1 + 9) = 200 folders
constexpr int FilesPerFolder = 100;
constexpr int Rounds = 3;
constexpr int Samples = 5;  // of the walk and of the rebuild alone in each round

// The walk the scan makes, without anything else: every folder listed, every sub-folder entered.
int Walk(const std::wstring& folder) {
  WIN32_FIND_DATAW data;
  const HANDLE find = FindFirstFileExW((folder + L"\\*.*").c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                       nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) return 0;
  int entries = 0;
  do {
    if (data.cFileName[0] == L'.' && (data.cFileName[1] == 0 || (data.cFileName[1] == L'.' && data.cFileName[2] == 0))) {
      continue;
    }
    ++entries;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) entries += Walk(folder + L"\\" + data.cFileName);
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return entries;
}

struct Fetch {
  std::wstring path;
  bool own;
};

HICON AskShell(const std::wstring& path, UINT flags) {
  SHFILEINFOW info{};
  SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, SHGFI_ICON | SHGFI_DISPLAYNAME | SHGFI_SMALLICON | flags);
  return info.hIcon;
}

// The shell calls the loader makes, each icon destroyed at once.
void FetchIcons(const std::vector<Fetch>& fetches) {
  for (const Fetch& fetch : fetches) {
    HICON icon = fetch.own ? AskShell(fetch.path, 0) : nullptr;
    if (!icon) icon = AskShell(fetch.path, SHGFI_USEFILEATTRIBUTES);
    if (icon) DestroyIcon(icon);
  }
}

// The walk and the rebuild in turns, the loader holding back meanwhile, so that neither shares
// the machine with its fetches.
void MeasureRebuild(TForm1& form, const std::string& userPath, const std::wstring& root, int samples,
                    std::vector<double>& walk, std::vector<double>& rebuild) {
  win32::HoldIconFetches(true);
  for (int sample = 0; sample < samples; ++sample) {
    auto start = Clock::now();
    Walk(root);
    walk.push_back(SecondsSince(start));
    start = Clock::now();
    form.RebuildMenu(userPath);
    rebuild.push_back(SecondsSince(start));
  }
  win32::HoldIconFetches(false);
}

int ReportRebuildAlone(TForm1& form, const std::string& userPath, const std::wstring& root) {
  win32::HoldIconFetches(true);
  form.RebuildMenu(userPath);  // warm-up
  std::vector<double> walk, rebuild;
  MeasureRebuild(form, userPath, root, Rounds * Samples, walk, rebuild);
  std::printf("RebuildMenu under Wine, alone: walk %.1f ms, rebuild %.1f ms = %.2f x walk (medians of %d)\n",
              bench::Median(walk) * 1e3, bench::Median(rebuild) * 1e3, bench::Median(rebuild) / bench::Median(walk),
              Rounds * Samples);
  return 0;
}

double RebuildUntilEveryIcon(TForm1& form, const std::string& userPath) {
  const auto start = Clock::now();
  form.RebuildMenu(userPath);
  bench::WaitForIcons(form.ImageList1);
  return SecondsSince(start);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const bool rebuildAloneOnly = argc > 1 && std::wstring(argv[1]) == L"--rebuild-only";
  if (rebuildAloneOnly) --argc, ++argv;
  const std::wstring root = argc > 1 ? argv[1] : L"C:\\KanpyonBench";
  if (!bench::MakeTree(root, Groups, SubFolders, FilesPerFolder)) {
    std::fprintf(stderr, "cannot make the tree at %ls (error %lu)\n", root.c_str(), GetLastError());
    return 1;
  }
  const std::string userPath = win32::Narrow(root);

  win32::Win32Platform platform;
  TForm1 form(platform);
  form.SysDat = TSysDat{};
  form.SysDat.AllFiles = true;
  if (rebuildAloneOnly) return ReportRebuildAlone(form, userPath, root);

  // Warm-up: the first shell icon call of a process loads the shell's image lists.
  form.RebuildMenu(userPath);
  bench::WaitForIcons(form.ImageList1);
  std::vector<Fetch> fetched;
  std::vector<std::wstring> changed;
  for (const TPopRec& rec : *form.PopList) {
    if (!rec.OwnIcon) continue;
    fetched.push_back({win32::Wide(rec.Path), IconSourceOf(rec) == platform::IconSource::OwnFile});
    changed.push_back(fetched.back().path);
  }
  const int walked = Walk(root);
  FetchIcons({fetched.front()});

  const std::uint32_t firstBuild = form.Icons.Build();
  int builds = 0;
  int tick = 0;
  const auto change = [&] {
    if (!bench::ChangeLastWrite(changed, ++tick)) {
      std::fprintf(stderr, "cannot change the files' last write (error %lu)\n", GetLastError());
      std::exit(1);
    }
  };
  std::vector<double> walkAlone, alone, walkKept, kept, calls, cold, warm;
  for (int round = 0; round < Rounds; ++round) {
    // The files change while the loader holds back, so the build after it keeps no picture and
    // leaves every image pending: the builds after that keep none either.
    win32::HoldIconFetches(true);
    change();
    form.RebuildMenu(userPath);
    MeasureRebuild(form, userPath, root, Samples, walkAlone, alone);

    change();
    cold.push_back(RebuildUntilEveryIcon(form, userPath));

    MeasureRebuild(form, userPath, root, Samples, walkKept, kept);
    warm.push_back(RebuildUntilEveryIcon(form, userPath));

    auto start = Clock::now();
    FetchIcons(fetched);
    calls.push_back(SecondsSince(start));
    builds += 3 + 2 * Samples;
  }
  // A build of the program's own (its folders watched) would have been measured with one of ours.
  const std::uint32_t extraBuilds = form.Icons.Build() - firstBuild - static_cast<std::uint32_t>(builds);

  const double walkOnly = bench::Median(walkKept);
  const double callsOnly = bench::Median(calls);
  const double base = walkOnly + callsOnly;
  const double aloneRatio = bench::Median(alone) / bench::Median(walkAlone);
  const double keptRatio = bench::Median(kept) / walkOnly;
  std::printf("RebuildMenu under Wine: %zu entries registered (%d walked), %zu icons fetched; medians of %d rounds "
              "(walk and rebuilds alone: of %d)\n",
              form.PopList->size(), walked, fetched.size(), Rounds, Rounds * Samples);
  std::printf("  the walk, beside the rebuilds alone     %9.1f ms\n", bench::Median(walkAlone) * 1e3);
  std::printf("  rebuild alone, nothing kept             %9.1f ms   %5.2f x walk\n", bench::Median(alone) * 1e3,
              aloneRatio);
  std::printf("  the walk, beside the rebuilds kept      %9.1f ms\n", walkOnly * 1e3);
  std::printf("  rebuild alone, its icons kept           %9.1f ms   %5.2f x walk   %5.2f x nothing kept\n",
              bench::Median(kept) * 1e3, keptRatio, keptRatio / aloneRatio);
  std::printf("  the loader's calls, back to back        %9.1f ms\n", callsOnly * 1e3);
  std::printf("  baseline (walk + the calls)             %9.1f ms\n", base * 1e3);
  std::printf("  until every icon has come, cold         %9.1f ms   %5.2f x baseline   (every file changed)\n",
              bench::Median(cold) * 1e3, bench::Median(cold) / base);
  std::printf("  until every icon has come, warm         %9.1f ms   %5.2f x walk       (nothing changed)\n",
              bench::Median(warm) * 1e3, bench::Median(warm) / walkOnly);
  if (extraBuilds != 0) std::printf("  (%u builds of the program's own among them)\n", extraBuilds);
  return 0;
}
