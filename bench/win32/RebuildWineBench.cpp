// RebuildMenu on a real tree of 20,000 files in 200 folders under Wine, against baselines
// measured in the same process: a recursive FindFirstFileExW walk of the same tree, and the
// SHGetFileInfoW calls the build's icon loader makes, back to back on one thread (the file's own
// icon for programs and shortcuts, by name when it gives none; by name for the rest).
//
// A build hands its icons to the loader, which fetches them on its own thread after the build,
// and keeps the pictures of the files that have not changed since the build before. So the
// rebuild is measured in the states a running program meets:
//   - alone, nothing kept: the build before has no pictures (the loader held back), so this one
//     keeps none and fetches none;
//   - alone, its icons kept: every icon of the build before has come and no file has changed,
//     so every picture is kept (the normal state of a running program);
//   - until every icon has come, cold: every file that brings an icon has a new last write time
//     since the build before, so every icon is fetched again;
//   - until every icon has come, warm: nothing has changed, nothing is fetched.
// The first two and the walk are measured in turns, the loader held back: before each "nothing
// kept" the files are given a new last write time and built once, so that every image is
// pending; before each "kept" the pending images are given the pictures the loader fetched at
// the start, as the loader would give them.
//
//   RebuildWineBench [--rebuild-only | --icons-kept] [tree folder]     (default C:\KanpyonBench)
//
// --rebuild-only measures the walk and the rebuild that keeps nothing, in turns, without any
// icon call, in a few seconds; --icons-kept the walk and both rebuilds alone, in turns, after one
// load of every icon. Either way two programs can be run in turns many times.
#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/MenuIcons.h"
#include "app/MainForm.h"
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

double Time(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return SecondsSince(start);
}

// The rebuild alone in turns with the walk, in the two states of the build before it.
class RebuildsAlone {
 public:
  // The loader holds back through the platform's gate meanwhile.
  RebuildsAlone(MainForm& form, win32::FetchGate& fetches, std::string userPath, std::wstring root)
      : form_(form), fetches_(fetches), userPath_(std::move(userPath)), root_(std::move(root)) {}

  // The pictures to give the images, and the files that bring them, from a build whose icons
  // have all come.
  void TakePictures() {
    pictures_.clear();
    for (int image = 0; image < form_.Menu.Images.Count(); ++image) pictures_.push_back(form_.Menu.Images.Image(image));
    files_.clear();
    for (const Entry& rec : form_.Entries.All()) {
      if (rec.ownIcon) files_.push_back(win32::Wide(rec.path));
    }
  }

  // The walk and the rebuild that keeps nothing, `samples` times in turns.
  void NothingKept(int samples) {
    fetches_.Hold(true);
    form_.Build.Rebuild(userPath_);  // its images stay pending
    for (int sample = 0; sample < samples; ++sample) {
      walkNothingKept.push_back(Time([&] { Walk(root_); }));
      nothingKept.push_back(Time([&] { form_.Build.Rebuild(userPath_); }));
    }
    fetches_.Hold(false);
  }

  // The walk, the rebuild that keeps nothing and the one that keeps every picture, `samples`
  // times in turns.
  void Both(int samples) {
    fetches_.Hold(true);
    for (int sample = 0; sample < samples; ++sample) {
      ChangeFiles();
      form_.Build.Rebuild(userPath_);  // keeps nothing: every image pending
      walkNothingKept.push_back(Time([&] { Walk(root_); }));
      nothingKept.push_back(Time([&] { form_.Build.Rebuild(userPath_); }));
      GivePictures();
      walkKept.push_back(Time([&] { Walk(root_); }));
      kept.push_back(Time([&] { form_.Build.Rebuild(userPath_); }));
    }
    fetches_.Hold(false);
  }

  // The files that bring an icon get a new last write time.
  void ChangeFiles() {
    if (bench::ChangeLastWrite(files_, ++tick_)) return;
    std::fprintf(stderr, "cannot change the files' last write (error %lu)\n", GetLastError());
    std::exit(1);
  }

  std::vector<double> walkNothingKept, nothingKept, walkKept, kept;

 private:
  void GivePictures() {
    for (int image = 0; image < form_.Menu.Images.Count(); ++image) {
      TImageList& images = form_.Menu.Images;
      if (images.Pending(image)) images.Fill(image, pictures_.at(static_cast<std::size_t>(image)));
    }
  }

  MainForm& form_;
  win32::FetchGate& fetches_;
  const std::string userPath_;
  const std::wstring root_;
  std::vector<Pixels> pictures_;
  std::vector<std::wstring> files_;
  int tick_ = 0;
};

double Ratio(const std::vector<double>& times, const std::vector<double>& baseline) {
  return bench::Median(times) / bench::Median(baseline);
}

// The median of the ratios of samples taken one right after the other, which the machine's
// drift from one sample to the next does not reach.
double PairedRatio(const std::vector<double>& times, const std::vector<double>& baseline) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < times.size() && i < baseline.size(); ++i) ratios.push_back(times[i] / baseline[i]);
  return bench::Median(ratios);
}

void ReportAlone(const RebuildsAlone& alone, bool withKept) {
  std::printf("  the walk, beside the rebuilds that keep nothing %8.1f ms\n", bench::Median(alone.walkNothingKept) * 1e3);
  std::printf("  rebuild alone, nothing kept                     %8.1f ms   %5.2f x walk\n",
              bench::Median(alone.nothingKept) * 1e3, Ratio(alone.nothingKept, alone.walkNothingKept));
  if (!withKept) return;
  std::printf("  the walk, beside the rebuilds that keep icons   %8.1f ms\n", bench::Median(alone.walkKept) * 1e3);
  std::printf("  rebuild alone, its icons kept                   %8.1f ms   %5.2f x walk   %5.2f x nothing kept "
              "(paired %.2f x)\n",
              bench::Median(alone.kept) * 1e3, Ratio(alone.kept, alone.walkKept),
              Ratio(alone.kept, alone.nothingKept), PairedRatio(alone.kept, alone.nothingKept));
}

double RebuildUntilEveryIcon(MainForm& form, const std::string& userPath) {
  const auto start = Clock::now();
  form.Build.Rebuild(userPath);
  bench::WaitForIcons(form.Menu.Images);
  return SecondsSince(start);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring mode = argc > 1 && std::wstring(argv[1]).starts_with(L"--") ? argv[1] : L"";
  if (!mode.empty()) --argc, ++argv;
  if (!mode.empty() && mode != L"--rebuild-only" && mode != L"--icons-kept") {
    std::fprintf(stderr, "unknown option %ls\n", mode.c_str());
    return 2;
  }
  const std::wstring root = argc > 1 ? argv[1] : L"C:\\KanpyonBench";
  if (!bench::MakeTree(root, Groups, SubFolders, FilesPerFolder)) {
    std::fprintf(stderr, "cannot make the tree at %ls (error %lu)\n", root.c_str(), GetLastError());
    return 1;
  }
  const std::string userPath = win32::Narrow(root);

  win32::Win32Platform platform;
  MainForm form(platform);
  form.Settings.Display = DisplaySettings{};
  form.Settings.Display.AllFiles = true;
  RebuildsAlone alone(form, *platform.IconFetchGate(), userPath, root);
  if (mode == L"--rebuild-only") {
    alone.NothingKept(Rounds * Samples);
    std::printf("RebuildMenu under Wine, alone; medians of %d\n", Rounds * Samples);
    ReportAlone(alone, false);
    return 0;
  }

  // Warm-up: the first shell icon call of a process loads the shell's image lists.
  form.Build.Rebuild(userPath);
  bench::WaitForIcons(form.Menu.Images);
  alone.TakePictures();
  if (mode == L"--icons-kept") {
    alone.Both(Rounds * Samples);
    std::printf("RebuildMenu under Wine, alone; medians of %d\n", Rounds * Samples);
    ReportAlone(alone, true);
    return 0;
  }
  std::vector<Fetch> fetched;
  for (const Entry& rec : form.Entries.All()) {
    if (rec.ownIcon) fetched.push_back({win32::Wide(rec.path), IconSourceOf(rec) == platform::IconSource::OwnFile});
  }
  const int walked = Walk(root);
  FetchIcons({fetched.front()});

  const std::uint32_t firstBuild = form.Icons.Build();
  std::vector<double> calls, cold, warm;
  for (int round = 0; round < Rounds; ++round) {
    alone.Both(Samples);

    alone.ChangeFiles();
    cold.push_back(RebuildUntilEveryIcon(form, userPath));
    warm.push_back(RebuildUntilEveryIcon(form, userPath));
    calls.push_back(Time([&] { FetchIcons(fetched); }));
  }
  // A build of the program's own (its folders watched) would have been measured with one of ours.
  const std::uint32_t extraBuilds = form.Icons.Build() - firstBuild - static_cast<std::uint32_t>(Rounds * (2 + 3 * Samples));

  const double walkOnly = bench::Median(alone.walkKept);
  const double base = walkOnly + bench::Median(calls);
  std::printf("RebuildMenu under Wine: %zu entries registered (%d walked), %zu icons fetched; medians of %d rounds "
              "(walk and rebuilds alone: of %d)\n",
              form.Entries.Count(), walked, fetched.size(), Rounds, Rounds * Samples);
  ReportAlone(alone, true);
  std::printf("  the loader's calls, back to back                %8.1f ms\n", bench::Median(calls) * 1e3);
  std::printf("  baseline (walk + the calls)                     %8.1f ms\n", base * 1e3);
  std::printf("  until every icon has come, cold                 %8.1f ms   %5.2f x baseline   (every file changed)\n",
              bench::Median(cold) * 1e3, bench::Median(cold) / base);
  std::printf("  until every icon has come, warm                 %8.1f ms   %5.2f x walk       (nothing changed)\n",
              bench::Median(warm) * 1e3, bench::Median(warm) / walkOnly);
  if (extraBuilds != 0) std::printf("  (%u builds of the program's own among them)\n", extraBuilds);
  return 0;
}
