#include "platform/win32/Tray_win.h"

#include <shellapi.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/WindowMessages.h"
#include "platform/win32/HiddenWindow.h"
#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {

namespace {

// Where the members of NOTIFYICONDATAA's version-1 part lie ("NOTIFYICONDATAA structure",
// learn.microsoft.com/windows/win32/api/shellapi/ns-shellapi-notifyicondataa): the handles are
// pointer-sized and aligned to their size, so on x64 the record is 104 bytes, not 88.
struct NotifyLayout {
  std::size_t size, hWnd, uID, uFlags, uCallbackMessage, hIcon, szTip;
};
constexpr NotifyLayout X86Layout{88, 4, 8, 12, 16, 20, 24};
constexpr NotifyLayout X64Layout{104, 8, 16, 20, 24, 32, 40};
constexpr NotifyLayout Layout = sizeof(void*) == 8 ? X64Layout : X86Layout;

static_assert(NOTIFYICONDATAA_V1_SIZE == Layout.size);
static_assert(offsetof(NOTIFYICONDATAA, hWnd) == Layout.hWnd);
static_assert(offsetof(NOTIFYICONDATAA, uID) == Layout.uID);
static_assert(offsetof(NOTIFYICONDATAA, uFlags) == Layout.uFlags);
static_assert(offsetof(NOTIFYICONDATAA, uCallbackMessage) == Layout.uCallbackMessage);
static_assert(offsetof(NOTIFYICONDATAA, hIcon) == Layout.hIcon);
static_assert(offsetof(NOTIFYICONDATAA, szTip) == Layout.szTip);
// Version 1 ends after a 64-byte szTip (the newer record's is 128 bytes).
static_assert(Layout.szTip + sizeof(platform::NotifyIconRecord::szTip) == Layout.size);
// The core's handles hold this machine's.
static_assert(sizeof(platform::HandleValue) >= sizeof(HWND) && sizeof(platform::HandleValue) >= sizeof(HICON));
static_assert(NIM_ADD == UINT(platform::NotifyOperation::Add) && NIM_MODIFY == UINT(platform::NotifyOperation::Modify) &&
              NIM_DELETE == UINT(platform::NotifyOperation::Delete));

constexpr wchar_t NotifyWindowClass[] = L"KanpyonNotifyWindow";

// Explorer broadcasts it to every top-level window when it has made the notification area anew.
UINT TaskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  return message;
}

HWND ToWindow(platform::HandleValue handle) { return reinterpret_cast<HWND>(handle); }
platform::HandleValue FromWindow(HWND window) { return reinterpret_cast<platform::HandleValue>(window); }

}  // namespace

HWND NotifyWindows::Create(platform::NotifyWindowSink& sink, HWND owner, MessageFilter filter) {
  TaskbarCreatedMessage();
  auto served = std::make_unique<Served>(Served{*this, sink});
  const HWND window = CreateHiddenWindow(NotifyWindowClass, WindowProc, owner, served.get());
  if (!window) return nullptr;
  served->window = window;
  served_.push_back(std::move(served));
  // Run as administrator, the unelevated shell's broadcast would be filtered out.
  AllowFromLowerIntegrity(filter, window, TaskbarCreatedMessage());
  return window;
}

NotifyWindows::~NotifyWindows() {
  for (const std::unique_ptr<Served>& served : served_) {
    if (IsWindow(served->window)) DestroyWindow(served->window);
  }
}

void NotifyWindows::Destroy(HWND window) {
  if (window && IsWindow(window)) DestroyWindow(window);
  std::erase_if(served_, [window](const std::unique_ptr<Served>& served) { return served->window == window; });
}

// The object outlives its window (Destroy), so nothing is let go at WM_NCDESTROY, which any
// program can post.
LRESULT CALLBACK NotifyWindows::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* served = WindowSink<Served>(window, message, lparam);
  if (served == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  return served->windows.Handle(*served, message, wparam, lparam);
}

LRESULT NotifyWindows::Handle(Served& served, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_TASKTRAY) {
    const NotifiedIcon outer = std::exchange(notified_, {served.window, static_cast<UINT>(wparam)});
    const LRESULT result = Guarded(reporter_, [&] { served.sink.TaskTrayMessage(wparam, lparam); });
    notified_ = outer;
    return result;
  }
  if (message == TaskbarCreatedMessage() && message != 0) {
    return Guarded(reporter_, [&] { served.sink.TaskbarCreated(); });
  }
  return DefWindowProcW(served.window, message, wparam, lparam);
}

// "If the icon displays a shortcut menu, but the user presses ESC to cancel it, use
// NIM_SETFOCUS to return focus to the notification area" (Shell_NotifyIcon, shell32 5.0 and
// later). The icon is named by hWnd and uID alone, which the version-1 record holds: no
// NIM_SETVERSION is needed. A shell that does not know the operation refuses it; nothing follows.
// https://learn.microsoft.com/windows/win32/api/shellapi/nf-shellapi-shell_notifyicona
void NotifyWindows::ReturnFocus() const {
  if (!notified_.window) return;
  NOTIFYICONDATAA data{};
  data.cbSize = NOTIFYICONDATAA_V1_SIZE;
  data.hWnd = notified_.window;
  data.uID = notified_.id;
  Shell_NotifyIconA(NIM_SETFOCUS, &data);
}

bool Win32Platform::NotifyIcon(platform::NotifyOperation operation, const platform::NotifyIconRecord& record) {
  // The version-1 part of the newer record is the old record; the size tells the shell which.
  NOTIFYICONDATAA data{};
  data.cbSize = record.cbSize == platform::NotifyIconRecordV1Size ? NOTIFYICONDATAA_V1_SIZE : record.cbSize;
  data.hWnd = ToWindow(record.hWnd);
  data.uID = record.uID;
  data.uFlags = record.uFlags;
  data.uCallbackMessage = record.uCallbackMessage;
  data.hIcon = reinterpret_cast<HICON>(record.hIcon);
  std::memcpy(data.szTip, record.szTip, sizeof record.szTip);
  return Shell_NotifyIconA(static_cast<DWORD>(operation), &data) != FALSE;
}

platform::HandleValue Win32Platform::CreateNotifyWindow(platform::NotifyWindowSink& sink) {
  return FromWindow(notifyWindows_->Create(sink, MainWindowHandle(), messageFilter_));
}

void Win32Platform::DestroyNotifyWindow(platform::HandleValue handle) { notifyWindows_->Destroy(ToWindow(handle)); }

}  // namespace kanpyon::win32
