// RebuildMenu on a real tree of 20,000 files in 200 folders under Wine, against a bare baseline
// measured in the same process: a recursive FindFirstFileExW walk of the same tree plus as many
// SHGetFileInfoW calls as the build fetches icons. The build fetches icon pixels lazily, so it
// is reported twice: the rebuild alone, and the rebuild with every deferred image materialised.
//
//   RebuildWineBench [tree folder]     (default C:\KanpyonBench)
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "bench/win32/BenchTree.h"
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

// The shell calls the build makes, by name only, each icon destroyed at once.
void FetchIcons(const std::vector<std::wstring>& paths) {
  for (const std::wstring& path : paths) {
    SHFILEINFOW info{};
    SHGetFileInfoW(path.c_str(), 0, &info, sizeof info,
                   SHGFI_ICON | SHGFI_DISPLAYNAME | SHGFI_USEFILEATTRIBUTES | SHGFI_SMALLICON);
    if (info.hIcon) DestroyIcon(info.hIcon);
  }
}

void Materialise(TImageList& images) {
  for (int i = 12; i < images.Count(); ++i) images.Image(i);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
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

  // Warm-up: the first shell icon call of a process loads the shell's image lists.
  form.RebuildMenu(userPath);
  Materialise(form.ImageList1);
  std::vector<std::wstring> fetched;
  for (const TPopRec& rec : *form.PopList) {
    if (rec.OwnIcon) fetched.push_back(win32::Wide(rec.Path));
  }
  const int walked = Walk(root);
  FetchIcons({fetched.front()});

  std::vector<double> walk, baseline, rebuild, full;
  for (int round = 0; round < Rounds; ++round) {
    auto start = Clock::now();
    Walk(root);
    walk.push_back(SecondsSince(start));
    FetchIcons(fetched);
    baseline.push_back(SecondsSince(start));

    start = Clock::now();
    form.RebuildMenu(userPath);
    rebuild.push_back(SecondsSince(start));

    start = Clock::now();
    form.RebuildMenu(userPath);
    Materialise(form.ImageList1);
    full.push_back(SecondsSince(start));
  }

  const double base = bench::Median(baseline);
  const double walkOnly = bench::Median(walk);
  const double rebuildOnly = bench::Median(rebuild);
  const double rebuildFull = bench::Median(full);
  std::printf("RebuildMenu under Wine: %zu entries registered (%d walked), %zu icons fetched; medians of %d rounds\n",
              form.PopList->size(), walked, fetched.size(), Rounds);
  std::printf("  baseline (walk + %zu SHGetFileInfoW)   %9.1f ms\n", fetched.size(), base * 1e3);
  std::printf("    of which the walk alone              %9.1f ms\n", walkOnly * 1e3);
  std::printf("  rebuild, icons deferred                %9.1f ms   %5.2f x baseline   %5.2f x walk\n",
              rebuildOnly * 1e3, rebuildOnly / base, rebuildOnly / walkOnly);
  std::printf("  rebuild + every deferred image         %9.1f ms   %5.2f x baseline\n", rebuildFull * 1e3,
              rebuildFull / base);
  return 0;
}
