// RebuildMenu on a real tree of 20,000 files in 200 folders under Wine, against baselines
// measured in the same process: a recursive FindFirstFileExW walk of the same tree, and the
// SHGetFileInfoW calls the build's icon loader makes, back to back on one thread (the file's own
// icon for programs and shortcuts, by name when it gives none; by name for the rest). The loader
// fetches on its own thread after the build, so the build is reported twice: the rebuild alone,
// and the rebuild until the loader has delivered every icon.
//
//   RebuildWineBench [--rebuild-only] [tree folder]     (default C:\KanpyonBench)
//
// --rebuild-only measures the rebuild alone against the walk, without the icon calls, in a few
// seconds, so that two programs can be run in turns many times.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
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

win32::FetchGate* fetches = nullptr;  // the platform's: the loader holds back while it is held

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

// The walk and the rebuild alone in turns, the loader holding back meanwhile, so that neither
// shares the machine with its fetches.
void MeasureRebuildAlone(TForm1& form, const std::string& userPath, const std::wstring& root, int samples,
                         std::vector<double>& walk, std::vector<double>& rebuild) {
  fetches->Hold(true);
  for (int sample = 0; sample < samples; ++sample) {
    auto start = Clock::now();
    Walk(root);
    walk.push_back(SecondsSince(start));
    start = Clock::now();
    form.RebuildMenu(userPath);
    rebuild.push_back(SecondsSince(start));
  }
  fetches->Hold(false);
}

int ReportRebuildAlone(TForm1& form, const std::string& userPath, const std::wstring& root) {
  fetches->Hold(true);
  form.RebuildMenu(userPath);  // warm-up
  std::vector<double> walk, rebuild;
  MeasureRebuildAlone(form, userPath, root, Rounds * Samples, walk, rebuild);
  std::printf("RebuildMenu under Wine, alone: walk %.1f ms, rebuild %.1f ms = %.2f x walk (medians of %d)\n",
              bench::Median(walk) * 1e3, bench::Median(rebuild) * 1e3, bench::Median(rebuild) / bench::Median(walk),
              Rounds * Samples);
  return 0;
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
  fetches = platform.IconFetchGate().get();
  TForm1 form(platform);
  form.SysDat = TSysDat{};
  form.SysDat.AllFiles = true;
  if (rebuildAloneOnly) return ReportRebuildAlone(form, userPath, root);

  // Warm-up: the first shell icon call of a process loads the shell's image lists.
  form.RebuildMenu(userPath);
  bench::WaitForIcons(form.ImageList1);
  std::vector<Fetch> fetched;
  for (const TPopRec& rec : *form.PopList) {
    if (rec.OwnIcon) fetched.push_back({win32::Wide(rec.Path), IconSourceOf(rec) == platform::IconSource::OwnFile});
  }
  const int walked = Walk(root);
  FetchIcons({fetched.front()});

  std::vector<double> walk, calls, rebuild, full;
  for (int round = 0; round < Rounds; ++round) {
    MeasureRebuildAlone(form, userPath, root, Samples, walk, rebuild);

    auto start = Clock::now();
    FetchIcons(fetched);
    calls.push_back(SecondsSince(start));

    start = Clock::now();
    form.RebuildMenu(userPath);
    bench::WaitForIcons(form.ImageList1);
    full.push_back(SecondsSince(start));
  }

  const double walkOnly = bench::Median(walk);
  const double callsOnly = bench::Median(calls);
  const double base = walkOnly + callsOnly;
  const double rebuildOnly = bench::Median(rebuild);
  const double rebuildFull = bench::Median(full);
  std::printf("RebuildMenu under Wine: %zu entries registered (%d walked), %zu icons fetched; medians of %d rounds "
              "(walk and rebuild alone: of %d)\n",
              form.PopList->size(), walked, fetched.size(), Rounds, Rounds * Samples);
  std::printf("  baseline (walk + the loader's calls)   %9.1f ms\n", base * 1e3);
  std::printf("    of which the walk alone              %9.1f ms\n", walkOnly * 1e3);
  std::printf("    of which the calls, back to back     %9.1f ms\n", callsOnly * 1e3);
  std::printf("  rebuild alone                          %9.1f ms   %5.2f x baseline   %5.2f x walk\n",
              rebuildOnly * 1e3, rebuildOnly / base, rebuildOnly / walkOnly);
  std::printf("  rebuild until every icon has come      %9.1f ms   %5.2f x baseline\n", rebuildFull * 1e3,
              rebuildFull / base);
  return 0;
}
