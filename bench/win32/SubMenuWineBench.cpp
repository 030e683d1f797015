// Opening the largest sub-menu a build can make (a folder of 1,001 entries, bar breaks every
// column) through the program's renderer, against a plain native menu with the same captions
// and breaks and one shared bitmap, built and shown in the same run. A menu counts as open at
// its first WM_ENTERIDLE, when it has been shown and waits for the user.
//
// The renderer's cost depends on what the build left. A build keeps the pictures of the files
// that have not changed since the one before, so its first opening finds them there (warm);
// after the folder's files have changed (cold) it shows blank cells where the icons have not
// come yet (the loader fetches them on its own thread, the opening menu's first). An opening
// makes one bitmap per image that is there; once the icons have come, a new renderer makes a
// bitmap for each, and a later opening finds them made. All four are measured.
//
//   SubMenuWineBench [tree folder]     (default C:\KanpyonBenchMenu)
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "bench/win32/BenchTree.h"
#include "platform/win32/IconLoader_win.h"
#include "platform/win32/MenuBitmaps_win.h"
#include "platform/win32/MenuRenderer_win.h"
#include "platform/win32/Monitor_win.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"

namespace {

using namespace kanpyon;
using bench::Clock;
using bench::SecondsSince;

constexpr int Entries = 1001;
constexpr int Rounds = 10;

win32::MenuRenderer* rendering = nullptr;
win32::FetchGate* fetches = nullptr;  // the platform's: the loader holds back while a menu opens
Clock::time_point shown;
bool idle = false;

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // The renderer's part of the owner, as the program's menu owner has it.
  if (rendering) {
    switch (message) {
      case WM_INITMENUPOPUP:
        fetches->Hold(true);
        rendering->Opening(reinterpret_cast<HMENU>(wparam));
        return 0;
      case WM_MEASUREITEM:
        if (rendering->Measure(*reinterpret_cast<MEASUREITEMSTRUCT*>(lparam))) return TRUE;
        break;
      case WM_DRAWITEM:
        if (rendering->Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam))) return TRUE;
        break;
      default:
        break;
    }
  }
  if (message == WM_ENTERIDLE && wparam == MSGF_MENU) fetches->Hold(false);
  if (message == WM_ENTERIDLE && wparam == MSGF_MENU && !idle) {
    shown = Clock::now();
    idle = true;
    EndMenu();
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

HWND MakeOwner() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = OwnerProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"KanpyonBenchOwner";
  RegisterClassExW(&wc);
  return CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance,
                         nullptr);
}

// Shows the menu until it is idle; the time from start to then.
double Show(HWND owner, HMENU menu, Clock::time_point start) {
  idle = false;
  SetForegroundWindow(owner);
  TrackPopupMenuEx(menu, TPM_LEFTALIGN | TPM_RETURNCMD, 0, 0, owner, nullptr);
  PostMessageW(owner, WM_NULL, 0, 0);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  return idle ? std::chrono::duration<double>(shown - start).count() : -1;
}

// The program's way: the top level rendered, then the sub-menu filled as it opens, and an icon
// that comes while it is open drawn in place.
double OpenThroughRenderer(HWND owner, MainForm& form, win32::MenuBitmaps& bitmaps) {
  const auto start = Clock::now();
  bitmaps.Use(&form.Menu.Images);
  win32::MenuRenderer renderer(form.Menu.Popup, bitmaps, win32::MonitorAt(POINT{0, 0}));
  rendering = &renderer;
  form.Menu.Images.OnFilled = [&renderer](int index) { renderer.ImageFilled(index); };
  const double seconds = Show(owner, GetSubMenu(renderer.Root(), 0), start);
  form.Menu.Images.OnFilled = nullptr;
  rendering = nullptr;
  return seconds;
}

struct PlainItem {
  std::wstring text;
  bool barBreak;
};

// A plain native menu: the same captions and breaks, one bitmap for every item.
double OpenPlain(HWND owner, const std::vector<PlainItem>& items, HBITMAP shared) {
  // The loader holds back while this menu opens as it does for the program's, so that the plain
  // menu does not share the machine with its fetches either.
  fetches->Hold(true);
  const auto start = Clock::now();
  const HMENU menu = CreatePopupMenu();
  UINT position = 0;
  for (const PlainItem& item : items) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_BITMAP | MIIM_ID;
    info.fType = item.barBreak ? MFT_MENUBARBREAK : 0;
    info.dwTypeData = const_cast<wchar_t*>(item.text.c_str());
    info.hbmpItem = shared;
    info.wID = position + 1;
    InsertMenuItemW(menu, position++, TRUE, &info);
  }
  const double seconds = Show(owner, menu, start);
  DestroyMenu(menu);
  return seconds;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring root = argc > 1 ? argv[1] : L"C:\\KanpyonBenchMenu";
  const std::wstring marker = root + L"\\complete.mark";
  if (GetFileAttributesW(marker.c_str()) == INVALID_FILE_ATTRIBUTES) {
    if ((!CreateDirectoryW(root.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) ||
        !bench::MakeFolder(root + L"\\Big", Entries) || !bench::MakeFile(marker) ||
        !SetFileAttributesW(marker.c_str(), FILE_ATTRIBUTE_HIDDEN)) {
      std::fprintf(stderr, "cannot make the folder at %ls (error %lu)\n", root.c_str(), GetLastError());
      return 1;
    }
  }
  const std::string userPath = win32::Narrow(root);

  win32::Win32Platform platform;
  fetches = platform.IconFetchGate().get();
  MainForm form(platform);
  form.Settings.Display = DisplaySettings{};
  form.Settings.Display.AllFiles = true;
  form.Build.Rebuild(userPath);
  // The sub-menu's item is made anew by every build; only its captions and breaks are kept.
  const TMenuItem& big = form.Menu.Popup.Items().Items(0);
  const int entries = big.Count();
  std::vector<PlainItem> plain;
  int breaks = 0;
  for (int i = 0; i < big.Count(); ++i) {
    const bool barBreak = big.Items(i).Break == TMenuBreak::mbBarBreak;
    breaks += barBreak;
    plain.push_back({win32::MenuText(big.Items(i).Caption), barBreak});
  }
  const HWND owner = MakeOwner();
  // The shared bitmap is the folder image made as the renderer makes its bitmaps: a plain
  // opaque one draws slower under Wine than a picture with transparent parts, which would
  // flatter the renderer.
  win32::MenuBitmaps sharedBitmaps;
  sharedBitmaps.Use(&form.Menu.Images);
  const HBITMAP shared = sharedBitmaps.Bitmap(11);

  // Warm-up of both ways: the first menu and the first shell icon of a process cost extra.
  OpenPlain(owner, plain, shared);
  {
    win32::MenuBitmaps bitmaps;
    OpenThroughRenderer(owner, form, bitmaps);
    bench::WaitForIcons(form.Menu.Images);
  }
  // The files whose icons the folder's opening shows, each fetched for itself.
  std::vector<std::wstring> ownIcons;
  for (const Entry& rec : form.Entries.All()) {
    if (rec.ownIcon) ownIcons.push_back(win32::Wide(rec.path));
  }

  std::vector<double> baseline, coldOpening, warmOpening, madeIcons, reopening;
  for (int round = 0; round < Rounds; ++round) {
    if (!bench::ChangeLastWrite(ownIcons, round + 1)) {
      std::fprintf(stderr, "cannot change the files' last write (error %lu)\n", GetLastError());
      return 1;
    }
    form.Build.Rebuild(userPath);
    // The plain menu goes first in even rounds and last in odd ones, so neither way always
    // follows the build.
    if (round % 2 == 0) baseline.push_back(OpenPlain(owner, plain, shared));
    {
      win32::MenuBitmaps bitmaps;
      coldOpening.push_back(OpenThroughRenderer(owner, form, bitmaps));
      bench::WaitForIcons(form.Menu.Images);
    }
    form.Build.Rebuild(userPath);
    {
      win32::MenuBitmaps bitmaps;
      warmOpening.push_back(OpenThroughRenderer(owner, form, bitmaps));
    }
    win32::MenuBitmaps fresh;
    madeIcons.push_back(OpenThroughRenderer(owner, form, fresh));
    reopening.push_back(OpenThroughRenderer(owner, form, fresh));
    if (round % 2 == 1) baseline.push_back(OpenPlain(owner, plain, shared));
  }
  for (const auto* times : {&baseline, &coldOpening, &warmOpening, &madeIcons, &reopening}) {
    for (double t : *times) {
      if (t < 0) {
        std::fprintf(stderr, "a menu never became idle\n");
        return 1;
      }
    }
  }

  const double base = bench::Median(baseline);
  std::printf("Opening a sub-menu of %d entries (%d bar breaks, %d own images) under Wine; medians of %d runs\n",
              entries, breaks, form.Menu.Images.Count() - 12, Rounds);
  std::printf("  plain native menu, one shared bitmap    %8.1f ms\n", base * 1e3);
  const auto row = [base](const char* what, const std::vector<double>& times) {
    const double t = bench::Median(times);
    std::printf("  %-39s %8.1f ms   %5.2f x\n", what, t * 1e3, t / base);
  };
  row("first opening, files changed (cold)", coldOpening);
  row("first opening, nothing changed (warm)", warmOpening);
  row("renderer, icons there, bitmaps new", madeIcons);
  row("renderer, reopened in the same build", reopening);
  return 0;
}
