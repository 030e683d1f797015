// The notification area: Shell_NotifyIconA with the 88-byte record, and the hidden window the
// shell reports mouse actions to.
#include <windows.h>
#include <shellapi.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/WindowMessages.h"
#include "platform/win32/Dispatch.h"
#include "platform/win32/HiddenWindow.h"
#include "platform/win32/MainWindow.h"
#include "platform/win32/MessageFilter_win.h"
#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {

namespace {

static_assert(NOTIFYICONDATAA_V1_SIZE == 88);
static_assert(sizeof(platform::NotifyIconRecord) == NOTIFYICONDATAA_V1_SIZE);
static_assert(offsetof(NOTIFYICONDATAA, szTip) + sizeof(platform::NotifyIconRecord::szTip) == NOTIFYICONDATAA_V1_SIZE);
static_assert(NIM_ADD == UINT(platform::NotifyOperation::Add) && NIM_MODIFY == UINT(platform::NotifyOperation::Modify) &&
              NIM_DELETE == UINT(platform::NotifyOperation::Delete));

constexpr wchar_t NotifyWindowClass[] = L"KanpyonNotifyWindow";

// Explorer broadcasts it to every top-level window when it has made the notification area anew.
UINT TaskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  return message;
}

HWND ToWindow(std::uint32_t handle) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle)); }
std::uint32_t FromWindow(HWND window) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window)); }

LRESULT CALLBACK NotifyWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* sink = WindowSink<platform::NotifyWindowSink>(window, message, lparam);
  if (sink == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return DefWindowProcW(window, message, wparam, lparam);
  }
  if (message == WM_TASKTRAY) {
    return Guarded([&] { sink->TaskTrayMessage(static_cast<std::uint32_t>(wparam), static_cast<std::uint32_t>(lparam)); });
  }
  if (message == TaskbarCreatedMessage() && message != 0) return Guarded([&] { sink->TaskbarCreated(); });
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

bool Win32Platform::NotifyIcon(platform::NotifyOperation operation, const platform::NotifyIconRecord& record) {
  // The first 88 bytes of the newer record are the old one; the size tells the shell which.
  NOTIFYICONDATAA data{};
  data.cbSize = record.cbSize;
  data.hWnd = ToWindow(record.hWnd);
  data.uID = record.uID;
  data.uFlags = record.uFlags;
  data.uCallbackMessage = record.uCallbackMessage;
  data.hIcon = reinterpret_cast<HICON>(static_cast<std::uintptr_t>(record.hIcon));
  std::memcpy(data.szTip, record.szTip, sizeof record.szTip);
  return Shell_NotifyIconA(static_cast<DWORD>(operation), &data) != FALSE;
}

std::uint32_t Win32Platform::CreateNotifyWindow(platform::NotifyWindowSink& sink) {
  TaskbarCreatedMessage();
  // Top-level (a message-only or child window misses the TaskbarCreated broadcast), owned by the
  // main window.
  const HWND window = CreateHiddenWindow(NotifyWindowClass, NotifyWindowProc, MainWindowHandle(), &sink);
  // Run as administrator, the unelevated shell's broadcast would be filtered out.
  if (window) AllowFromLowerIntegrity(window, TaskbarCreatedMessage());
  return FromWindow(window);
}

void Win32Platform::DestroyNotifyWindow(std::uint32_t handle) {
  // The main window may have taken it along already.
  const HWND window = ToWindow(handle);
  if (window && IsWindow(window)) DestroyWindow(window);
}

}  // namespace kanpyon::win32
