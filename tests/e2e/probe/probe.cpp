// The end-to-end tests' eyes and hands inside Wine: lists windows, sends the main window the
// messages that Windows would, reads message boxes and the clipboard. Text is printed as UTF-8,
// one record a line, fields separated by tabs.
//
//   probe windows [all]        visible top-level windows of Kanpyon ("all": of every process,
//                              hidden ones included): handle, process, visible|hidden, left,
//                              top, width, height, class, title
//   probe main-window          the main window's handle; exit 1 when Kanpyon has none
//   probe answers              waits until the main window's thread reads its messages (start-up
//                              has run, or a box or dialog is up); exit 1 after 30 s or without one
//   probe foreground           the foreground window: handle, class, title
//   probe close                posts WM_CLOSE to the main window
//   probe time-close           posts WM_CLOSE to the main window and prints the milliseconds
//                              until Kanpyon's process has ended (exit 1 when it runs 60 s on)
//   probe query-end-session    sends WM_QUERYENDSESSION and prints the answer (1 may end, 0 refused)
//   probe end-session [cancelled]
//                              sends WM_ENDSESSION: the session ends now ("cancelled": it goes on)
//   probe message-boxes        visible message boxes: title and text
//   probe dismiss-message-box  presses OK on the first visible message box
//   probe clipboard FILE.bmp   writes the clipboard's bitmap as a 32-bit top-down .bmp and
//                              prints its width and height
//   probe clipboard-files      the files on the clipboard as a file drop (CF_HDROP), one full
//                              path a line; exit 1 when it holds none
//   probe highlight-colour     the colour a menu's selected item is drawn in, as RRGGBB
//   probe menu-text FILE.bmp TEXT
//                              draws TEXT as a menu draws a caption (the menu font, its text
//                              colour on its background, on a bitmap of the screen's kind) and
//                              writes it as FILE.bmp, to look for in a screenshot
//   probe shortcut TARGET LINK makes the shell shortcut LINK (a .lnk file) to TARGET
//   probe controls HANDLE PX   the child windows of a top-level window (HANDLE as "windows"
//                              prints it), in creation order: handle, parent, class, style,
//                              visible|hidden, left, top, width, height (on the screen), title,
//                              and the width the title takes in the settings dialog's face
//                              ("ＭＳ Ｐゴシック") PX pixels high
//   probe time-tray-menu       a right-button press on the tray icon (WM_TASKTRAY to the
//                              notification window); prints the milliseconds until the menu is
//                              shown and reads its next message
//   probe time-submenu DOWNS   in the open menu: Down DOWNS times, then Right; prints the
//                              milliseconds from Right until the sub-menu is shown (a menu paints
//                              as it is shown) and the menu reads its next key
//   probe dismiss-menus        Escape until no menu of Kanpyon is open
//   probe menu-keys KEY...     presses the keys (down, up, left, right, return, escape) in the
//                              open menu, each once the menu reads its next key
//   probe monitors             the monitors Windows sees: left, top, right, bottom, then the
//                              work area's, primary|other
//   probe move-window HANDLE X Y W H
//                              places a top-level window (HANDLE as "windows" prints it) at X, Y,
//                              W by H pixels
//   probe fuzz SEED ROUNDS PER-ROUND
//                              rounds of random messages (the program's own numbers, WM_USER to
//                              WM_APP + 0x3FFF) to every window of Kanpyon's, made-up shell
//                              notifications to its notification window among them; after each
//                              round, waits until it reads messages again and closes its menus
//   probe fuzz-system SEED ROUNDS PER-ROUND [FIRST-LAST...]
//                              as fuzz, with the system's own messages below WM_USER (or only
//                              those in the ranges, numbers as in C: 0x1A-0x2F), mouse input and
//                              the requests to end (WM_CLOSE, WM_QUIT, WM_ENDSESSION) left out
//                              (both write each message they sent to stderr, one a line, and
//                              what failed)
//   probe replay LOG           posts again the messages a fuzz run's stderr lists (or some of its
//                              lines), each to the program's window of its class
//   probe post CLASS MESSAGE WPARAM LPARAM
//                              posts one message to the program's window of that class (numbers
//                              as in C: 0x312)
//   probe browser-selection    the folder browser's selection: the captions of its tree from the
//                              top down to the selected folder, then "expanded" when that folder
//                              shows its sub-folders, else "collapsed"; exit 1 when no browser
//                              of Kanpyon's shows
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <objbase.h>
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "platform/WindowMessages.h"
#include "platform/win32/ComPtr.h"
#include "platform/win32/Handle.h"
#include "platform/win32/MainWindow.h"
#include "tests/support/RemoteMemory.h"
#include "tests/support/WindowText.h"

namespace {

using kanpyon::support::ClassOf;
using kanpyon::support::TextOf;

// One record a line: line breaks inside a text are shown as \n.
std::string Utf8(const std::wstring& text) {
  std::string escaped;
  for (char c : kanpyon::support::Utf8(text)) {
    if (c == '\r') continue;
    if (c == '\n') {
      escaped += "\\n";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM found) {
  reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
  return TRUE;
}

std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> windows;
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

DWORD ProcessOf(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process;
}

HWND MainWindow() { return FindWindowW(kanpyon::win32::MainWindowClass, nullptr); }

int ListWindows(bool everything) {
  const HWND main = MainWindow();
  if (!everything && main == nullptr) {
    std::fprintf(stderr, "probe: Kanpyon is not running\n");
    return 1;
  }
  for (HWND window : TopLevelWindows()) {
    const bool visible = IsWindowVisible(window) != FALSE;
    if (!everything && (!visible || ProcessOf(window) != ProcessOf(main))) continue;
    RECT place{};
    GetWindowRect(window, &place);
    std::printf("%p\t%lu\t%s\t%ld\t%ld\t%ld\t%ld\t%s\t%s\n", static_cast<void*>(window), ProcessOf(window),
                visible ? "visible" : "hidden", place.left, place.top, place.right - place.left, place.bottom - place.top,
                Utf8(ClassOf(window)).c_str(), Utf8(TextOf(window)).c_str());
  }
  return 0;
}

int PrintMainWindow() {
  const HWND main = MainWindow();
  if (main == nullptr) return 1;
  std::printf("%p\t%lu\t%s\n", static_cast<void*>(main), ProcessOf(main), Utf8(TextOf(main)).c_str());
  return 0;
}

int Answers() {
  const HWND main = MainWindow();
  DWORD_PTR ignored = 0;
  return main != nullptr && SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &ignored) ? 0 : 1;
}

int PrintForeground() {
  const HWND window = GetForegroundWindow();
  if (window == nullptr) return 1;
  std::printf("%p\t%s\t%s\n", static_cast<void*>(window), Utf8(ClassOf(window)).c_str(), Utf8(TextOf(window)).c_str());
  return 0;
}

int Close() {
  const HWND main = MainWindow();
  if (main == nullptr || !PostMessageW(main, WM_CLOSE, 0, 0)) return 1;
  return 0;
}

int QueryEndSession() {
  const HWND main = MainWindow();
  if (main == nullptr) return 1;
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutW(main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 60000, &answer)) return 1;
  std::printf("%d\n", answer != 0 ? 1 : 0);
  return 0;
}

int EndSession(bool ending) {
  const HWND main = MainWindow();
  if (main == nullptr) return 1;
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutW(main, WM_ENDSESSION, ending ? TRUE : FALSE, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000, &ignored)
             ? 0
             : 1;
}

std::vector<HWND> MessageBoxes() {
  std::vector<HWND> boxes;
  for (HWND window : TopLevelWindows()) {
    if (IsWindowVisible(window) && ClassOf(window) == L"#32770") boxes.push_back(window);
  }
  return boxes;
}

// The message box's text is its static control that carries text (the other one is the icon).
std::wstring MessageText(HWND box) {
  std::wstring text;
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (ClassOf(child) != L"Static" || (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) continue;
    const std::wstring own = TextOf(child);
    if (!own.empty()) text = own;
  }
  return text;
}

int ListMessageBoxes() {
  for (HWND box : MessageBoxes()) {
    std::printf("%p\t%s\t%s\n", static_cast<void*>(box), Utf8(TextOf(box)).c_str(), Utf8(MessageText(box)).c_str());
  }
  return 0;
}

// Presses the first box's button (IDOK, IDYES, IDNO).
int PressMessageBoxButton(int button) {
  const auto boxes = MessageBoxes();
  if (boxes.empty() || GetDlgItem(boxes.front(), button) == nullptr) return 1;
  PostMessageW(boxes.front(), WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(boxes.front(), button)));
  return 0;
}

int DismissMessageBox() { return PressMessageBoxButton(IDOK); }

class ClipboardSession {
 public:
  ClipboardSession() : open_(OpenClipboard(nullptr) != FALSE) {}
  ~ClipboardSession() {
    if (open_) CloseClipboard();
  }
  ClipboardSession(const ClipboardSession&) = delete;
  ClipboardSession& operator=(const ClipboardSession&) = delete;
  bool Open() const { return open_; }

 private:
  bool open_;
};

// A bitmap as a 32-bit top-down .bmp, read back through GetDIBits so the file has one fixed form
// whatever the bitmap's own.
bool WriteBitmapFile(HBITMAP bitmap, const wchar_t* file) {
  BITMAP shape{};
  if (GetObjectW(bitmap, sizeof shape, &shape) == 0) return false;
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = shape.bmWidth;
  header.biHeight = -shape.bmHeight;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(shape.bmWidth) * shape.bmHeight * 4);
  kanpyon::win32::ScreenDc screen;
  if (GetDIBits(screen.Get(), bitmap, 0, shape.bmHeight, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header),
                DIB_RGB_COLORS) == 0) {
    std::fprintf(stderr, "probe: the bitmap cannot be read\n");
    return false;
  }
  BITMAPFILEHEADER fileHeader{};
  fileHeader.bfType = 0x4D42;
  fileHeader.bfOffBits = sizeof fileHeader + sizeof header;
  fileHeader.bfSize = static_cast<DWORD>(fileHeader.bfOffBits + pixels.size());
  FILE* out = _wfopen(file, L"wb");
  if (out == nullptr) return false;
  std::fwrite(&fileHeader, sizeof fileHeader, 1, out);
  std::fwrite(&header, sizeof header, 1, out);
  std::fwrite(pixels.data(), 1, pixels.size(), out);
  std::fclose(out);
  std::printf("%ld\t%ld\n", shape.bmWidth, shape.bmHeight);
  return true;
}

int SaveClipboard(const wchar_t* file) {
  ClipboardSession clipboard;
  if (!clipboard.Open()) {
    std::fprintf(stderr, "probe: the clipboard cannot be opened\n");
    return 1;
  }
  const auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  if (bitmap == nullptr) {
    std::fprintf(stderr, "probe: no bitmap on the clipboard\n");
    return 1;
  }
  return WriteBitmapFile(bitmap, file) ? 0 : 1;
}

int PrintClipboardFiles() {
  ClipboardSession clipboard;
  if (!clipboard.Open()) {
    std::fprintf(stderr, "probe: the clipboard cannot be opened\n");
    return 1;
  }
  const auto drop = static_cast<HDROP>(GetClipboardData(CF_HDROP));
  if (drop == nullptr) {
    std::fprintf(stderr, "probe: no file drop on the clipboard\n");
    return 1;
  }
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::wstring name(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
    DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size()));
    name.resize(name.size() - 1);
    std::printf("%s\n", Utf8(name).c_str());
  }
  return count > 0 ? 0 : 1;
}

int PrintHighlightColour() {
  // Flat menus (Windows XP on) draw the selection in COLOR_MENUHILIGHT, classic ones in
  // COLOR_HIGHLIGHT.
  BOOL flat = FALSE;
  SystemParametersInfoW(SPI_GETFLATMENU, 0, &flat, 0);
  const COLORREF colour = GetSysColor(flat ? COLOR_MENUHILIGHT : COLOR_HIGHLIGHT);
  std::printf("%02X%02X%02X\n", GetRValue(colour), GetGValue(colour), GetBValue(colour));
  return 0;
}

int SaveMenuText(const wchar_t* file, const std::wstring& text) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return 1;
  const kanpyon::win32::FontHandle font(CreateFontIndirectW(&metrics.lfMenuFont));
  kanpyon::win32::ScreenDc screen;
  const kanpyon::win32::MemoryDc dc(CreateCompatibleDC(screen.Get()));
  if (!font || !dc) return 1;
  const kanpyon::win32::Selection fontSelected(dc.Get(), font.Get());
  SIZE size{};
  GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
  // A margin of background all round, so the text's own edges are inside the picture.
  constexpr int margin = 4;
  const kanpyon::win32::BitmapHandle bitmap(
      CreateCompatibleBitmap(screen.Get(), size.cx + 2 * margin, size.cy + 2 * margin));
  if (!bitmap) return 1;
  {
    const kanpyon::win32::Selection bitmapSelected(dc.Get(), bitmap.Get());
    RECT all{0, 0, size.cx + 2 * margin, size.cy + 2 * margin};
    FillRect(dc.Get(), &all, GetSysColorBrush(COLOR_MENU));
    SetBkMode(dc.Get(), TRANSPARENT);
    SetTextColor(dc.Get(), GetSysColor(COLOR_MENUTEXT));
    TextOutW(dc.Get(), margin, margin, text.c_str(), static_cast<int>(text.size()));
  }
  return WriteBitmapFile(bitmap.Get(), file) ? 0 : 1;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM found) {
  reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
  return TRUE;
}

// How wide the text is in the dialog's face at that height: what a clipped caption would exceed.
// A font handle does not cross processes, so the probe makes the face the dialog asks for.
long TextWidth(const std::wstring& text, int pixels) {
  LOGFONTW shape{};
  shape.lfHeight = -pixels;
  shape.lfWeight = FW_NORMAL;
  shape.lfCharSet = SHIFTJIS_CHARSET;
  wcscpy(shape.lfFaceName, L"\xFF2D\xFF33 \xFF30\x30B4\x30B7\x30C3\x30AF");
  const HFONT own = CreateFontIndirectW(&shape);
  if (own == nullptr) return -1;
  kanpyon::win32::ScreenDc screen;
  const HGDIOBJ old = SelectObject(screen.Get(), own);
  RECT box{0, 0, 0, 0};
  DrawTextW(screen.Get(), text.c_str(), static_cast<int>(text.size()), &box, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(screen.Get(), old);
  DeleteObject(own);
  return box.right - box.left;
}

int ListControls(const wchar_t* handle, int pixels) {
  const auto window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::wcstoull(handle, nullptr, 16)));
  if (!IsWindow(window)) return 1;
  std::vector<HWND> children;
  EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&children));
  for (HWND child : children) {
    RECT place{};
    GetWindowRect(child, &place);
    const std::wstring text = TextOf(child);
    std::printf("%p\t%p\t%s\t%08lx\t%s\t%ld\t%ld\t%ld\t%ld\t%s\t%ld\n", static_cast<void*>(child),
                static_cast<void*>(GetParent(child)), Utf8(ClassOf(child)).c_str(),
                static_cast<unsigned long>(GetWindowLongW(child, GWL_STYLE)),
                IsWindowVisible(child) ? "visible" : "hidden", place.left, place.top, place.right - place.left,
                place.bottom - place.top, Utf8(text).c_str(), text.empty() ? 0L : TextWidth(text, pixels));
  }
  return 0;
}

int MakeShortcut(const wchar_t* target, const wchar_t* link) {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  int status = 1;
  {
    kanpyon::win32::ComPtr<IShellLinkW> shortcut;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, shortcut.OutVoid())) &&
        SUCCEEDED(shortcut->SetPath(target))) {
      const auto file = shortcut.As<IPersistFile>(IID_IPersistFile);
      if (file && SUCCEEDED(file->Save(link, TRUE))) status = 0;
    }
  }
  CoUninitialize();
  return status;
}

// ---- Timing the menus ----

double Milliseconds() {
  LARGE_INTEGER now{};
  LARGE_INTEGER frequency{};
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Kanpyon's visible popup menus (class #32768).
std::vector<HWND> OpenMenus(DWORD process) {
  std::vector<HWND> menus;
  for (HWND window : TopLevelWindows()) {
    if (IsWindowVisible(window) && ProcessOf(window) == process && ClassOf(window) == L"#32768") menus.push_back(window);
  }
  return menus;
}

// Waits up to 30 s for a visible menu that is not among `before`; null when none comes.
HWND WaitNewMenu(DWORD process, const std::vector<HWND>& before) {
  const double start = Milliseconds();
  while (Milliseconds() - start < 30000) {
    for (HWND menu : OpenMenus(process)) {
      if (std::find(before.begin(), before.end(), menu) == before.end()) return menu;
    }
    Sleep(1);
  }
  return nullptr;
}

// A sent message is handled only when the menu's thread reads messages again: after the menu
// has been filled, measured and painted.
bool WaitReady(HWND menu) {
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutW(menu, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &ignored) != 0;
}

int PrintTime(double start, HWND menu) {
  if (menu == nullptr || !WaitReady(menu)) {
    std::fprintf(stderr, "probe: no menu opened\n");
    return 1;
  }
  std::printf("%.1f\n", Milliseconds() - start);
  return 0;
}

using ProcessHandle = kanpyon::win32::Owned<kanpyon::win32::NullIsInvalid<HANDLE, CloseHandle>>;

int TimeClose() {
  const HWND main = MainWindow();
  if (main == nullptr) return 1;
  const ProcessHandle process(OpenProcess(SYNCHRONIZE, FALSE, ProcessOf(main)));
  if (!process) return 1;
  const double start = Milliseconds();
  if (!PostMessageW(main, WM_CLOSE, 0, 0) || WaitForSingleObject(process.Get(), 60000) != WAIT_OBJECT_0) return 1;
  std::printf("%.1f\n", Milliseconds() - start);
  return 0;
}

int TimeTrayMenu() {
  const HWND main = MainWindow();
  const HWND tray = FindWindowW(L"KanpyonNotifyWindow", nullptr);
  if (main == nullptr || tray == nullptr) return 1;
  const DWORD process = ProcessOf(main);
  const std::vector<HWND> before = OpenMenus(process);
  const double start = Milliseconds();
  PostMessageW(tray, kanpyon::WM_TASKTRAY, 1, WM_RBUTTONDOWN);
  PostMessageW(tray, kanpyon::WM_TASKTRAY, 1, WM_RBUTTONUP);
  return PrintTime(start, WaitNewMenu(process, before));
}

void PressKey(HWND menu, WPARAM key) {
  PostMessageW(menu, WM_KEYDOWN, key, 0);
  PostMessageW(menu, WM_KEYUP, key, 0xC0000001);
}

int TimeSubMenu(int downs) {
  const HWND main = MainWindow();
  if (main == nullptr) return 1;
  const DWORD process = ProcessOf(main);
  const std::vector<HWND> before = OpenMenus(process);
  if (before.empty()) {
    std::fprintf(stderr, "probe: no menu is open\n");
    return 1;
  }
  for (int i = 0; i < downs; ++i) PressKey(before.back(), VK_DOWN);
  if (!WaitReady(before.back())) return 1;
  Sleep(50);
  const double start = Milliseconds();
  PressKey(before.back(), VK_RIGHT);
  return PrintTime(start, WaitNewMenu(process, before));
}

// Escape until no menu of Kanpyon is open (at most 10 s).
int DismissMenus() {
  const HWND main = MainWindow();
  if (main == nullptr) return 1;
  const DWORD process = ProcessOf(main);
  const double start = Milliseconds();
  for (auto menus = OpenMenus(process); !menus.empty(); menus = OpenMenus(process)) {
    if (Milliseconds() - start > 10000) return 1;
    PressKey(menus.front(), VK_ESCAPE);
    WaitReady(menus.front());
    Sleep(20);
  }
  return 0;
}

int MenuKeys(int count, wchar_t** names) {
  const HWND main = MainWindow();
  if (main == nullptr) return 1;
  const DWORD process = ProcessOf(main);
  struct Key {
    const wchar_t* name;
    WPARAM code;
  };
  const Key keys[] = {{L"down", VK_DOWN},   {L"up", VK_UP},         {L"left", VK_LEFT},
                      {L"right", VK_RIGHT}, {L"return", VK_RETURN}, {L"escape", VK_ESCAPE}};
  for (int i = 0; i < count; ++i) {
    const Key* key = std::find_if(std::begin(keys), std::end(keys), [&](const Key& k) { return names[i] == std::wstring(k.name); });
    const auto menus = OpenMenus(process);
    if (key == std::end(keys) || menus.empty()) return 1;
    PressKey(menus.front(), key->code);
    WaitReady(menus.front());
  }
  return 0;
}

BOOL CALLBACK PrintMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  const RECT& m = info.rcMonitor;
  const RECT& w = info.rcWork;
  std::printf("%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%s\n", m.left, m.top, m.right, m.bottom, w.left, w.top,
              w.right, w.bottom, info.dwFlags & MONITORINFOF_PRIMARY ? "primary" : "other");
  return TRUE;
}

int ListMonitors() { return EnumDisplayMonitors(nullptr, nullptr, PrintMonitor, 0) ? 0 : 1; }

int PlaceWindow(const wchar_t* handle, int x, int y, int width, int height) {
  const HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::wcstoull(handle, nullptr, 16)));
  if (!IsWindow(window)) return 1;
  return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE) ? 0 : 1;
}

// ---- The folder browser ----

BOOL CALLBACK FindTree(HWND window, LPARAM found) {
  if (ClassOf(window) != WC_TREEVIEWW) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// The tree of the folder browser that Kanpyon shows: a dialog of its process holding a tree view.
HWND BrowserTree(DWORD process) {
  for (HWND window : TopLevelWindows()) {
    if (!IsWindowVisible(window) || ProcessOf(window) != process || ClassOf(window) != L"#32770") continue;
    HWND tree = nullptr;
    EnumChildWindows(window, FindTree, reinterpret_cast<LPARAM>(&tree));
    if (tree != nullptr) return tree;
  }
  return nullptr;
}

// A tree item's caption, read through memory in the tree's own process: the message carries
// pointers, which no process but the tree's own can follow.
class RemoteItemReader {
 public:
  explicit RemoteItemReader(HWND tree)
      : process_(kanpyon::support::OpenWindowsProcess(tree)), memory_(process_.Get(), Bytes) {}
  bool Ready() const { return memory_.Get() != nullptr; }

  std::wstring Caption(HWND tree, HTREEITEM item) {
    auto* text = reinterpret_cast<wchar_t*>(memory_.Get()) + sizeof(TVITEMW) / sizeof(wchar_t) + 1;
    TVITEMW ask{};
    ask.mask = TVIF_TEXT | TVIF_HANDLE;
    ask.hItem = item;
    ask.pszText = text;
    ask.cchTextMax = TextChars;
    SIZE_T moved = 0;
    if (!WriteProcessMemory(process_.Get(), memory_.Get(), &ask, sizeof ask, &moved)) return {};
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(memory_.Get()), SMTO_NORMAL, 10000, &answer) ||
        answer == 0) {
      return {};
    }
    std::wstring caption(TextChars, L'\0');
    if (!ReadProcessMemory(process_.Get(), text, caption.data(), TextChars * sizeof(wchar_t), &moved)) return {};
    caption.resize(wcsnlen(caption.c_str(), TextChars));
    return caption;
  }

 private:
  static constexpr int TextChars = 1024;
  static constexpr SIZE_T Bytes = sizeof(TVITEMW) + (TextChars + 2) * sizeof(wchar_t);
  kanpyon::support::ProcessHandle process_;
  kanpyon::support::RemoteMemory memory_;
};

HTREEITEM NextItem(HWND tree, HTREEITEM item, WPARAM which) {
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(tree, TVM_GETNEXTITEM, which, reinterpret_cast<LPARAM>(item), SMTO_NORMAL, 10000, &answer);
  return reinterpret_cast<HTREEITEM>(answer);
}

int PrintBrowserSelection() {
  const HWND main = MainWindow();
  if (main == nullptr) return 1;
  const DWORD process = ProcessOf(main);
  const HWND tree = BrowserTree(process);
  if (tree == nullptr) return 1;
  RemoteItemReader reader(tree);
  if (!reader.Ready()) return 1;
  const HTREEITEM selected = NextItem(tree, nullptr, TVGN_CARET);
  if (selected == nullptr) return 1;
  std::vector<std::wstring> captions;
  for (HTREEITEM item = selected; item != nullptr; item = NextItem(tree, item, TVGN_PARENT)) {
    captions.insert(captions.begin(), reader.Caption(tree, item));
  }
  DWORD_PTR state = 0;
  SendMessageTimeoutW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(selected), TVIS_EXPANDED, SMTO_NORMAL, 10000,
                      &state);
  const bool expanded = (state & TVIS_EXPANDED) != 0 && NextItem(tree, selected, TVGN_CHILD) != nullptr;
  for (const std::wstring& caption : captions) std::printf("%s\t", Utf8(caption).c_str());
  std::printf("%s\n", expanded ? "expanded" : "collapsed");
  return 0;
}

// Every window of Kanpyon's process that belongs to the program (its class starts with
// "Kanpyon"): the top-level ones and the message-only ones (the icon loader's, the watcher's).
std::vector<HWND> ProgramWindows(DWORD process) {
  std::vector<HWND> windows;
  const auto take = [&](HWND window) {
    if (ProcessOf(window) == process && ClassOf(window).rfind(L"Kanpyon", 0) == 0) windows.push_back(window);
  };
  for (HWND window : TopLevelWindows()) take(window);
  for (HWND window = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
       window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr)) {
    take(window);
  }
  return windows;
}

// xorshift32: the same seed gives the same messages, so a failure can be replayed.
std::uint32_t NextRandom(std::uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

// The program's windows with their classes, as a log line names them.
struct ProgramWindow {
  HWND handle;
  std::wstring className;
};

// What a fuzz run sent, one message a line on stderr, so that a failure can be replayed (probe
// replay) and cut down: round, the window's class and handle, the message, wParam, lParam, and
// whether the post was taken. A failure is told on a line of its own, starting "probe:".
class SentLog {
 public:
  void Sent(int round, HWND window, const std::wstring& className, UINT message, WPARAM wparam, LPARAM lparam,
            bool taken) {
    std::fprintf(stderr, "%d\t%s\t%p\t0x%X\t0x%llX\t0x%llX\t%s\n", round, Utf8(className).c_str(),
                 static_cast<void*>(window), message, static_cast<unsigned long long>(wparam),
                 static_cast<unsigned long long>(lparam), taken ? "posted" : "refused");
  }
  // Ends a round: the program reads its messages again (a sent WM_NULL comes back) and no menu
  // shows; false (told) when not. A sent message is handled before the posted ones still
  // waiting, so messages of the round may still be queued: a made-up right press among them opens
  // a menu after the round, over what comes next.
  bool EndRound(int round, HWND main) {
    DWORD_PTR ignored = 0;
    const double start = Milliseconds();
    if (!SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &ignored)) {
      return Failed(round, "the main window did not answer WM_NULL within 60 s");
    }
    const double answered = Milliseconds();
    if (DismissMenus() != 0) return Failed(round, "a menu stayed open through Escape for 10 s");
    if (MainWindow() != main) return Failed(round, "the main window has gone");
    std::fprintf(stderr, "probe: round %d answered in %.0f ms, menus closed in %.0f ms\n", round, answered - start,
                 Milliseconds() - answered);
    std::fflush(stderr);
    return true;
  }

 private:
  static bool Failed(int round, const char* what) {
    std::fprintf(stderr, "probe: round %d failed: %s\n", round, what);
    std::fflush(stderr);
    return false;
  }
};

std::vector<ProgramWindow> ProgramWindowsWithClasses(DWORD process) {
  std::vector<ProgramWindow> windows;
  for (HWND window : ProgramWindows(process)) windows.push_back({window, ClassOf(window)});
  return windows;
}

// Posts each program window `perRound` random messages a round, numbers in WM_USER to
// WM_APP + 0x3FFF with random parameters, and the notification window as many shell
// notifications (its callback message with random icon ids, mouse and NIN_ codes or anything);
// after each round waits until the program has handled them and closes the menus they opened.
// Prints what it sent; fails when the program is gone.
int Fuzz(std::uint32_t seed, int rounds, int perRound) {
  HWND main = MainWindow();
  if (main == nullptr) return 1;
  const auto windows = ProgramWindowsWithClasses(ProcessOf(main));
  std::uint32_t state = seed != 0 ? seed : 1;
  SentLog log;
  long sent = 0;
  for (int round = 0; round < rounds; ++round) {
    for (const ProgramWindow& window : windows) {
      const bool notify = window.className == L"KanpyonNotifyWindow";
      for (int i = 0; i < perRound; ++i) {
        UINT message = WM_USER + NextRandom(state) % (WM_APP + 0x4000 - WM_USER);
        auto wparam = static_cast<WPARAM>(NextRandom(state));
        auto lparam = static_cast<LPARAM>(NextRandom(state));
        if (notify && NextRandom(state) % 2 == 0) {
          static const LPARAM codes[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
                                         WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK,
                                         WM_CONTEXTMENU, NIN_SELECT, NIN_KEYSELECT, NIN_BALLOONSHOW, NIN_BALLOONHIDE,
                                         NIN_BALLOONTIMEOUT, NIN_BALLOONUSERCLICK, NIN_POPUPOPEN, NIN_POPUPCLOSE};
          message = kanpyon::WM_TASKTRAY;
          if (NextRandom(state) % 2 == 0) wparam = 1;
          if (NextRandom(state) % 4 != 0) lparam = codes[NextRandom(state) % std::size(codes)];
        }
        const bool taken = PostMessageW(window.handle, message, wparam, lparam) != FALSE;
        log.Sent(round, window.handle, window.className, message, wparam, lparam, taken);
        if (taken) ++sent;
      }
    }
    if (!log.EndRound(round, main)) return 1;
  }
  std::printf("%ld messages to %zu windows, seed %u\n", sent, windows.size(), seed);
  return 0;
}

// The system's messages a fuzz round leaves out: mouse input (a real pointer's is no stray
// message), and the requests to end, which a program rightly obeys.
bool LeftOutOfSystemFuzz(UINT message) {
  const bool mouse = (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
                     (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK) ||
                     (message >= WM_NCMOUSEHOVER && message <= WM_MOUSELEAVE);
  return mouse || message == WM_CLOSE || message == WM_QUIT || message == WM_ENDSESSION;
}

// Posts each program window `perRound` random system messages a round, from the ranges given
// (all below WM_USER by default), with random parameters; after each round waits until the
// program has handled them and closes the menus they opened. Prints what it sent; fails when the
// program is gone or a menu stays open. Runs over parts of the list narrow a failing run down.
int FuzzSystem(std::uint32_t seed, int rounds, int perRound, int rangeCount, wchar_t** rangeTexts) {
  HWND main = MainWindow();
  if (main == nullptr) return 1;
  std::vector<UINT> messages;
  const auto take = [&](UINT first, UINT last) {
    for (UINT message = first; message <= last && message < WM_USER; ++message) {
      if (!LeftOutOfSystemFuzz(message)) messages.push_back(message);
    }
  };
  if (rangeCount == 0) take(0, WM_USER - 1);
  for (int i = 0; i < rangeCount; ++i) {
    wchar_t* end = nullptr;
    const auto first = static_cast<UINT>(std::wcstoul(rangeTexts[i], &end, 0));
    const auto last = *end == L'-' ? static_cast<UINT>(std::wcstoul(end + 1, nullptr, 0)) : first;
    take(first, last);
  }
  if (messages.empty()) return 2;
  const auto windows = ProgramWindowsWithClasses(ProcessOf(main));
  std::uint32_t state = seed != 0 ? seed : 1;
  SentLog log;
  long sent = 0;
  for (int round = 0; round < rounds; ++round) {
    for (const ProgramWindow& window : windows) {
      for (int i = 0; i < perRound; ++i) {
        const UINT message = messages[NextRandom(state) % messages.size()];
        const auto wparam = static_cast<WPARAM>(NextRandom(state));
        const auto lparam = static_cast<LPARAM>(NextRandom(state));
        const bool taken = PostMessageW(window.handle, message, wparam, lparam) != FALSE;
        log.Sent(round, window.handle, window.className, message, wparam, lparam, taken);
        if (taken) ++sent;
      }
    }
    if (!log.EndRound(round, main)) return 1;
  }
  std::printf("%ld messages of %zu numbers to %zu windows, seed %u\n", sent, messages.size(), windows.size(), seed);
  return 0;
}

// Posts again what a fuzz run's log (its stderr) says it sent, to the program's window of each
// line's class, ending each round as the run did; the log's other lines are skipped, so a log cut
// down to some of its lines replays just those.
int Replay(const wchar_t* file) {
  const HWND main = MainWindow();
  if (main == nullptr) return 1;
  const std::unique_ptr<FILE, int (*)(FILE*)> in(_wfopen(file, L"r"), std::fclose);
  if (!in) return 1;
  const auto windows = ProgramWindowsWithClasses(ProcessOf(main));
  SentLog log;
  long sent = 0;
  int round = -1;
  char line[512];
  bool handled = true;
  while (handled && std::fgets(line, sizeof line, in.get())) {
    int lineRound = 0;
    char className[128] = {};
    unsigned message = 0;
    unsigned long long wparam = 0;
    unsigned long long lparam = 0;
    if (std::sscanf(line, "%d\t%127s\t%*s\t%x\t%llx\t%llx", &lineRound, className, &message, &wparam, &lparam) != 5) {
      continue;
    }
    if (lineRound != round && round >= 0) handled = log.EndRound(round, main);
    round = lineRound;
    const std::wstring wanted(className, className + std::strlen(className));
    for (const ProgramWindow& window : windows) {
      if (window.className != wanted) continue;
      const bool taken = PostMessageW(window.handle, message, static_cast<WPARAM>(wparam), static_cast<LPARAM>(lparam));
      log.Sent(round, window.handle, window.className, message, static_cast<WPARAM>(wparam),
               static_cast<LPARAM>(lparam), taken);
      if (taken) ++sent;
      break;
    }
  }
  if (handled && round >= 0) handled = log.EndRound(round, main);
  if (!handled) return 1;
  std::printf("%ld messages replayed\n", sent);
  return 0;
}

int PostToProgramWindow(const std::wstring& className, UINT message, WPARAM wparam, LPARAM lparam) {
  const HWND main = MainWindow();
  if (main == nullptr) return 1;
  for (HWND window : ProgramWindows(ProcessOf(main))) {
    if (ClassOf(window) == className) return PostMessageW(window, message, wparam, lparam) ? 0 : 1;
  }
  std::fprintf(stderr, "probe: Kanpyon has no window of that class\n");
  return 1;
}

int Usage() {
  std::fprintf(stderr,
               "usage: probe windows [all] | main-window | close | time-close | query-end-session |\n"
               "       end-session [cancelled] |\n"
               "       message-boxes | dismiss-message-box | answer-message-box yes|no | clipboard FILE.bmp |\n"
               "       clipboard-files | highlight-colour | menu-text FILE.bmp TEXT |\n"
               "       shortcut TARGET LINK | controls HANDLE PX | time-tray-menu | time-submenu DOWNS |\n"
               "       dismiss-menus | menu-keys KEY... | monitors | move-window HANDLE X Y W H |\n"
               "       fuzz SEED ROUNDS PER-ROUND | fuzz-system SEED ROUNDS PER-ROUND [FIRST-LAST...] |\n"
               "       replay LOG | post CLASS MESSAGE WPARAM LPARAM | browser-selection\n");
  return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // Lines end in \n alone, as the shell scripts reading them expect.
  _setmode(_fileno(stdout), _O_BINARY);
  if (argc < 2) return Usage();
  const std::wstring command = argv[1];
  if (command == L"windows") return ListWindows(argc > 2 && std::wstring(argv[2]) == L"all");
  if (command == L"main-window") return PrintMainWindow();
  if (command == L"answers") return Answers();
  if (command == L"foreground") return PrintForeground();
  if (command == L"close") return Close();
  if (command == L"time-close") return TimeClose();
  if (command == L"query-end-session") return QueryEndSession();
  if (command == L"end-session") return EndSession(!(argc > 2 && std::wstring(argv[2]) == L"cancelled"));
  if (command == L"message-boxes") return ListMessageBoxes();
  if (command == L"dismiss-message-box") return DismissMessageBox();
  if (command == L"answer-message-box" && argc == 3) {
    return PressMessageBoxButton(std::wstring(argv[2]) == L"yes" ? IDYES : IDNO);
  }
  if (command == L"clipboard" && argc == 3) return SaveClipboard(argv[2]);
  if (command == L"clipboard-files") return PrintClipboardFiles();
  if (command == L"highlight-colour") return PrintHighlightColour();
  if (command == L"menu-text" && argc == 4) return SaveMenuText(argv[2], argv[3]);
  if (command == L"shortcut" && argc == 4) return MakeShortcut(argv[2], argv[3]);
  if (command == L"controls" && argc == 4) return ListControls(argv[2], _wtoi(argv[3]));
  if (command == L"time-tray-menu") return TimeTrayMenu();
  if (command == L"time-submenu" && argc == 3) return TimeSubMenu(_wtoi(argv[2]));
  if (command == L"dismiss-menus") return DismissMenus();
  if (command == L"menu-keys" && argc > 2) return MenuKeys(argc - 2, argv + 2);
  if (command == L"monitors") return ListMonitors();
  if (command == L"move-window" && argc == 7) {
    return PlaceWindow(argv[2], _wtoi(argv[3]), _wtoi(argv[4]), _wtoi(argv[5]), _wtoi(argv[6]));
  }
  if (command == L"browser-selection") return PrintBrowserSelection();
  if (command == L"post" && argc == 6) {
    return PostToProgramWindow(argv[2], static_cast<UINT>(std::wcstoul(argv[3], nullptr, 0)),
                               static_cast<WPARAM>(std::wcstoull(argv[4], nullptr, 0)),
                               static_cast<LPARAM>(std::wcstoull(argv[5], nullptr, 0)));
  }
  if (command == L"fuzz-system" && argc >= 5) {
    return FuzzSystem(static_cast<std::uint32_t>(std::wcstoul(argv[2], nullptr, 10)), _wtoi(argv[3]), _wtoi(argv[4]),
                      argc - 5, argv + 5);
  }
  if (command == L"replay" && argc == 3) return Replay(argv[2]);
  if (command == L"fuzz" && argc == 5) {
    return Fuzz(static_cast<std::uint32_t>(std::wcstoul(argv[2], nullptr, 10)), _wtoi(argv[3]), _wtoi(argv[4]));
  }
  return Usage();
}
