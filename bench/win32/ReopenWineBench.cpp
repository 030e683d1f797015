// A sub-menu opened a second time, right after a build: how long until the pictures it shows
// have all come. The user opens a small folder (34 programs, the rows a level shows), moves on to
// a big one (1,000 programs, whose icons the build's own order fetches first) and back to the
// small one; from that second opening the small folder's icons must come ahead of the big one's
// again. The levels are opened through the renderer's calls, as WM_INITMENUPOPUP makes them,
// without showing the menus (SubMenuWineBench measures the showing). Every program is a hard
// link to this benchmark, so the shell reads each one's own icon.
//
//   ReopenWineBench [folder] [rounds]     (default C:\KanpyonBenchReopen, 8)
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/MenuIcons.h"
#include "bench/win32/BenchTree.h"
#include "platform/win32/MenuBitmaps_win.h"
#include "platform/win32/MenuRenderer_win.h"
#include "platform/win32/Monitor_win.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"
#include "ui/MenuItem.h"

namespace {

using namespace kanpyon;
using bench::Clock;
using bench::SecondsSince;

constexpr int BigFolder = 1000;
constexpr int SmallFolder = 34;

// A folder of `count` programs, links to this benchmark's own file.
bool MakePrograms(const std::wstring& folder, int count) {
  if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
  wchar_t self[MAX_PATH];
  if (!GetModuleFileNameW(nullptr, self, MAX_PATH)) return false;
  for (int n = 0; n < count; ++n) {
    wchar_t name[64];
    std::swprintf(name, 64, L"\\Program %04d.exe", n);
    const std::wstring path = folder + name;
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) continue;
    if (!CreateHardLinkW(path.c_str(), self, nullptr) && !CopyFileW(self, path.c_str(), TRUE)) return false;
  }
  return true;
}

// A sub-menu of the programs of a folder, each with a pending image of the build.
std::vector<int> AddFolder(TMenuItem& top, TMenuIcons& icons, const std::wstring& folder, int count) {
  TMenuItem& level = top.Add(std::make_unique<TMenuItem>(win32::Narrow(folder)));
  level.ImageIndex = 11;
  std::vector<int> images;
  for (int n = 0; n < count; ++n) {
    wchar_t name[64];
    std::swprintf(name, 64, L"\\Program %04d.exe", n);
    Entry entry;
    entry.path = win32::Narrow(folder + name);
    entry.caption = win32::Narrow(name + 1);
    entry.ext = "EXE";
    entry.kind = EntryKind::Exe;
    entry.ownIcon = true;
    TMenuItem& item = level.Add(std::make_unique<TMenuItem>(entry.caption));
    item.ImageIndex = icons.Add(entry, 1, FileStamp{});
    images.push_back(item.ImageIndex);
  }
  return images;
}

// One round: the seconds from the small folder's second opening until its last icon came.
double Round(platform::Platform& platform, const std::wstring& root) {
  TImageList images(nullptr, 18, 18);
  for (int i = 0; i < 12; ++i) images.Add(Pixels(18, 18, 0xFF808080));
  TMenuIcons icons(platform, images);
  TPopupMenu menu;
  menu.Images = &images;
  icons.BeginBuild();
  AddFolder(menu.Items(), icons, root + L"\\A Big", BigFolder);
  const std::vector<int> small = AddFolder(menu.Items(), icons, root + L"\\B Small", SmallFolder);
  icons.EndBuild();

  win32::MenuBitmaps bitmaps;
  bitmaps.Use(&images);
  win32::MenuRenderer renderer(menu, bitmaps, win32::MonitorAt(POINT{0, 0}), false);
  const HMENU big = GetSubMenu(renderer.Root(), 0);
  const HMENU smallMenu = GetSubMenu(renderer.Root(), 1);
  renderer.Opening(smallMenu);
  renderer.Opening(big);
  const auto start = Clock::now();
  renderer.Opening(smallMenu);
  auto waiting = [&] {
    for (const int image : small) {
      if (images.Pending(image)) return true;
    }
    return false;
  };
  while (waiting() && SecondsSince(start) < 60) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  return waiting() ? -1 : SecondsSince(start);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring root = argc > 1 ? argv[1] : L"C:\\KanpyonBenchReopen";
  const int rounds = argc > 2 ? _wtoi(argv[2]) : 8;
  if ((!CreateDirectoryW(root.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) ||
      !MakePrograms(root + L"\\A Big", BigFolder) || !MakePrograms(root + L"\\B Small", SmallFolder)) {
    std::fprintf(stderr, "cannot make the folders at %ls (error %lu)\n", root.c_str(), GetLastError());
    return 1;
  }
  win32::Win32Platform platform;
  std::vector<double> seconds;
  for (int round = 0; round < rounds; ++round) {
    const double took = Round(platform, root);
    if (took < 0) {
      std::fprintf(stderr, "round %d: the small folder's icons did not all come within 60 s\n", round);
      return 1;
    }
    seconds.push_back(took);
    std::printf("round %d: %.0f ms\n", round, took * 1000);
  }
  std::printf("small folder opened again after the big one: its %d icons all there after %.0f ms (median of %d)\n",
              SmallFolder, bench::Median(seconds) * 1000, rounds);
  return 0;
}
