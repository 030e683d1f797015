// The real notification window's part that Wine cannot show: run as administrator, the
// unelevated shell's "TaskbarCreated" must be let through the User Interface Privilege Isolation
// filter, or an Explorer restart would leave the program without its icon.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/win32/MessageFilter_win.h"
#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {
namespace {

struct FilterCall {
  HWND window;
  UINT message;
  DWORD action;
};
std::vector<FilterCall> filterCalls;

BOOL WINAPI RecordFilter(HWND window, UINT message, DWORD action, PCHANGEFILTERSTRUCT) {
  filterCalls.push_back({window, message, action});
  return TRUE;
}

// Puts the recorder in the platform's filter's place.
void RecordFilterCalls(Win32Platform& platform) {
  filterCalls.clear();
  platform.WindowMessageFilter() = RecordFilter;
}

struct Sink final : platform::NotifyWindowSink {
  void TaskTrayMessage(std::uintptr_t, std::intptr_t) override {}
  void TaskbarCreated() override {}
};

TEST(NotifyWindowWin32Test, TheNotificationWindowLetsTaskbarCreatedThroughFromLowerIntegrity) {
  Win32Platform platform;
  Sink sink;
  RecordFilterCalls(platform);
  const platform::HandleValue handle = platform.CreateNotifyWindow(sink);
  const HWND window = reinterpret_cast<HWND>(handle);
  ASSERT_TRUE(IsWindow(window));
  ASSERT_EQ(filterCalls.size(), 1u);
  EXPECT_EQ(filterCalls[0].window, window);
  EXPECT_EQ(filterCalls[0].message, RegisterWindowMessageW(L"TaskbarCreated"));
  EXPECT_EQ(filterCalls[0].action, static_cast<DWORD>(MSGFLT_ALLOW));
  platform.DestroyNotifyWindow(handle);
}

TEST(NotifyWindowWin32Test, TheFilterIsWindows7sPerWindowOneAndVistasProcessWideOneWithoutIt) {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  const FARPROC perWindow = GetProcAddress(user32, "ChangeWindowMessageFilterEx");
  ASSERT_NE(perWindow, nullptr);
  EXPECT_EQ(reinterpret_cast<void*>(ResolveMessageFilter(user32)), reinterpret_cast<void*>(perWindow));
  Win32Platform platform;
  EXPECT_EQ(reinterpret_cast<void*>(platform.WindowMessageFilter()), reinterpret_cast<void*>(perWindow));
  // A user32 without it, as Vista's: the stand-in, which allows the message all the same.
  const MessageFilter standIn = ResolveMessageFilter(GetModuleHandleW(L"kernel32.dll"));
  ASSERT_NE(standIn, nullptr);
  EXPECT_NE(reinterpret_cast<void*>(standIn), reinterpret_cast<void*>(perWindow));
  EXPECT_TRUE(standIn(nullptr, RegisterWindowMessageW(L"TaskbarCreated"), MSGFLT_ALLOW, nullptr));
}

struct HeardSink final : platform::NotifyWindowSink {
  std::vector<std::intptr_t> heard;
  void TaskTrayMessage(std::uintptr_t, std::intptr_t lparam) override { heard.push_back(lparam); }
  void TaskbarCreated() override {}
};

TEST(NotifyWindowWin32Test, AWmNcCreateSentFromOutsideCannotReplaceWhatTheWindowServes) {
  Win32Platform platform;
  HeardSink sink;
  const auto handle = platform.CreateNotifyWindow(sink);
  const HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle));
  ASSERT_TRUE(IsWindow(window));
  // Another process can send WM_NCCREATE to a window it finds; the system hands the window a
  // CREATESTRUCTW with the pointer the sender chose.
  std::atomic<bool> sent = false;
  std::thread sender([&] {
    CREATESTRUCTW forged{};
    forged.lpCreateParams = reinterpret_cast<void*>(0x10);
    SendMessageW(window, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&forged));
    sent = true;
  });
  while (!sent) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_SENDMESSAGE);
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  sender.join();
  SendMessageW(window, 0x466, 1, WM_RBUTTONUP);
  EXPECT_EQ(sink.heard, std::vector<std::intptr_t>{WM_RBUTTONUP});
  platform.DestroyNotifyWindow(handle);
}

}  // namespace
}  // namespace kanpyon::win32
