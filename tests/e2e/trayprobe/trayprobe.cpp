// What the tray scenarios ask from inside Wine about Kanpyon's notification-area icon.
//
//   trayprobe icon ID   exit 0 when the shell holds an icon with that id for Kanpyon's
//                       notification window (asked with a modify that changes nothing)
//   trayprobe tips      the texts of every tray tooltip tool, one a line, as UTF-8
//   trayprobe taskbar-created
//                       broadcasts "TaskbarCreated" as Explorer does when it starts (any
//                       program may send it; the shell keeps its icons)
//   trayprobe refuse UNTIL
//                       stands in for a notification area that is not ready, as at log-on: a
//                       window of the shell's tray class, found before Explorer's own, refuses
//                       every icon until the file UNTIL exists; prints "refusing" once it is
//                       there and "refused" for each icon it refuses
//
// The tooltips belong to the shell's process: their texts are read through memory lent in
// that process, as the tooltip control writes them only into its own address space.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "tests/support/RemoteMemory.h"
#include "tests/support/WindowText.h"

namespace {

using kanpyon::support::ClassOf;
using kanpyon::support::OpenWindowsProcess;
using kanpyon::support::ProcessHandle;
using kanpyon::support::RemoteMemory;
using kanpyon::support::Utf8;

// The hidden window the program's icons report to.
constexpr wchar_t NotifyWindowClass[] = L"KanpyonNotifyWindow";

int HasIcon(UINT id) {
  const HWND window = FindWindowW(NotifyWindowClass, nullptr);
  if (!window) {
    std::puts("no notification window");
    return 2;
  }
  NOTIFYICONDATAW data{};
  data.cbSize = NOTIFYICONDATAW_V1_SIZE;
  data.hWnd = window;
  data.uID = id;
  data.uFlags = 0;
  const bool held = Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
  std::puts(held ? "held" : "absent");
  return held ? 0 : 1;
}

BOOL CALLBACK CollectTooltip(HWND window, LPARAM found) {
  if (ClassOf(window) == TOOLTIPS_CLASSW) reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
  return TRUE;
}

int PrintTips() {
  std::vector<HWND> tooltips;
  EnumWindows(CollectTooltip, reinterpret_cast<LPARAM>(&tooltips));
  constexpr SIZE_T TextChars = 512;
  for (HWND tooltip : tooltips) {
    const ProcessHandle process = OpenWindowsProcess(tooltip);
    if (!process) continue;
    RemoteMemory remote(process.Get(), sizeof(TTTOOLINFOW) + TextChars * sizeof(wchar_t));
    if (!remote.Get()) continue;
    wchar_t* remoteText = reinterpret_cast<wchar_t*>(remote.Get() + sizeof(TTTOOLINFOW));
    const auto count = static_cast<int>(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      TTTOOLINFOW info{};
      info.cbSize = sizeof info;
      info.lpszText = remoteText;
      const wchar_t none[1] = {};
      WriteProcessMemory(process.Get(), remoteText, none, sizeof none, nullptr);
      WriteProcessMemory(process.Get(), remote.Get(), &info, sizeof info, nullptr);
      if (!SendMessageW(tooltip, TTM_ENUMTOOLSW, WPARAM(i), reinterpret_cast<LPARAM>(remote.Get()))) continue;
      wchar_t text[TextChars] = {};
      ReadProcessMemory(process.Get(), remoteText, text, sizeof text - sizeof(wchar_t), nullptr);
      std::printf("%s\n", Utf8(text).c_str());
    }
  }
  return 0;
}

LRESULT CALLBACK RefusingTray(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Shell_NotifyIcon hands its record over in WM_COPYDATA; FALSE is the shell's refusal.
  if (message == WM_COPYDATA) {
    std::puts("refused");
    std::fflush(stdout);
    return FALSE;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

int Refuse(const wchar_t* until) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = RefusingTray;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"Shell_TrayWnd";
  if (!RegisterClassExW(&windowClass)) return 1;
  // Made last, so it stands first among the top-level windows that are searched by class.
  const HWND tray = CreateWindowExW(WS_EX_TOOLWINDOW, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                    nullptr, windowClass.hInstance, nullptr);
  if (!tray || FindWindowW(windowClass.lpszClassName, nullptr) != tray) {
    std::puts("not first");
    return 1;
  }
  std::puts("refusing");
  std::fflush(stdout);
  while (GetFileAttributesW(until) == INVALID_FILE_ATTRIBUTES) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  DestroyWindow(tray);
  return 0;
}

int BroadcastTaskbarCreated() {
  const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  const bool sent = message != 0 && SendMessageTimeoutW(HWND_BROADCAST, message, 0, 0, SMTO_NORMAL, 5000, nullptr) != 0;
  std::puts(sent ? "sent" : "not sent");
  return sent ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && std::wcscmp(argv[1], L"icon") == 0) return HasIcon(static_cast<UINT>(_wtoi(argv[2])));
  if (argc == 2 && std::wcscmp(argv[1], L"tips") == 0) return PrintTips();
  if (argc == 2 && std::wcscmp(argv[1], L"taskbar-created") == 0) return BroadcastTaskbarCreated();
  if (argc == 3 && std::wcscmp(argv[1], L"refuse") == 0) return Refuse(argv[2]);
  std::fputs("usage: trayprobe icon ID | trayprobe tips | trayprobe taskbar-created | trayprobe refuse UNTIL\n",
             stderr);
  return 2;
}
