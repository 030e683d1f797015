// The notification area as the tray component relies on it: the shell keys icons by window and
// id, and the notification window passes on the callback message and "TaskbarCreated".
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#ifdef KANPYON_CONTRACT_WIN32
#include <windows.h>
#endif

#include "tests/contract/ContractPlatform.h"
#include "tests/support/ReportedExceptions.h"

namespace kanpyon {
namespace {

using platform::NotifyOperation;

struct Recorder final : platform::NotifyWindowSink {
  std::vector<std::pair<std::uintptr_t, std::intptr_t>> messages;
  int taskbarsCreated = 0;
  void TaskTrayMessage(std::uintptr_t wparam, std::intptr_t lparam) override { messages.emplace_back(wparam, lparam); }
  void TaskbarCreated() override { ++taskbarsCreated; }
};

// What the shell does for a mouse action on an icon, and what Explorer does when it starts.
void ShellSends(ContractPlatform& platform, platform::HandleValue window, std::uint32_t id, std::uint32_t mouseMessage) {
#ifdef KANPYON_CONTRACT_WIN32
  (void)platform;
  PostMessageW(reinterpret_cast<HWND>(window), 0x466, id, mouseMessage);
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
#else
  (void)window;
  platform.tray.SendTaskTray(id, mouseMessage);
#endif
}

void ExplorerRestarts(ContractPlatform& platform) {
#ifdef KANPYON_CONTRACT_WIN32
  (void)platform;
  SendMessageTimeoutW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0, SMTO_NORMAL, 2000, nullptr);
#else
  platform.tray.RecreateTaskbar();
#endif
}

platform::NotifyIconRecord Record(platform::HandleValue window, std::uint32_t id, platform::HandleValue icon, const char* tip) {
  platform::NotifyIconRecord record;
  record.cbSize = platform::NotifyIconRecordV1Size;
  record.hWnd = window;
  record.uID = id;
  record.uFlags = 7;
  record.uCallbackMessage = 0x466;
  record.hIcon = icon;
  std::strncpy(record.szTip, tip, sizeof record.szTip - 1);
  return record;
}

TEST(TrayContractTest, TheShellKeysIconsByWindowAndId) {
  ContractPlatform platform;
  Recorder sink;
  const platform::HandleValue window = platform.CreateNotifyWindow(sink);
  ASSERT_NE(window, 0u);
  const auto icon = platform.ProgramIcon(32);
  ASSERT_NE(icon, nullptr);
  auto record = Record(window, 41, icon->Handle(), "Kanpyon contract");

  EXPECT_TRUE(platform.NotifyIcon(NotifyOperation::Add, record));
  EXPECT_FALSE(platform.NotifyIcon(NotifyOperation::Add, record)) << "the same window and id twice";
  std::strcpy(record.szTip, "Other");
  EXPECT_TRUE(platform.NotifyIcon(NotifyOperation::Modify, record));
  record.uFlags = 3;
  EXPECT_TRUE(platform.NotifyIcon(NotifyOperation::Modify, record));
  EXPECT_TRUE(platform.NotifyIcon(NotifyOperation::Delete, record));
  EXPECT_FALSE(platform.NotifyIcon(NotifyOperation::Delete, record));
  EXPECT_FALSE(platform.NotifyIcon(NotifyOperation::Modify, record));
  platform.DestroyNotifyWindow(window);
}

TEST(TrayContractTest, TheWindowPassesOnTheCallbackMessageAndANewTaskbar) {
  ContractPlatform platform;
  Recorder sink;
  const platform::HandleValue window = platform.CreateNotifyWindow(sink);
  ShellSends(platform, window, 1, 0x204);
  ShellSends(platform, window, 7, 0x200);
  EXPECT_EQ(sink.messages, (std::vector<std::pair<std::uintptr_t, std::intptr_t>>{{1, 0x204}, {7, 0x200}}));
  ExplorerRestarts(platform);
  EXPECT_EQ(sink.taskbarsCreated, 1);
  platform.DestroyNotifyWindow(window);
  ExplorerRestarts(platform);
  EXPECT_EQ(sink.taskbarsCreated, 1);
}

struct Thrower final : platform::NotifyWindowSink {
  void TaskTrayMessage(std::uintptr_t, std::intptr_t) override { throw std::runtime_error("mouse"); }
  void TaskbarCreated() override { throw std::runtime_error("taskbar"); }
};

TEST(TrayContractTest, WhatTheWindowsHandlersThrowGoesToTheExceptionHandler) {
  ContractPlatform platform;
  support::ReportedExceptions caught(platform);
  Thrower sink;
  const platform::HandleValue window = platform.CreateNotifyWindow(sink);
  ShellSends(platform, window, 1, 0x204);
  ExplorerRestarts(platform);
  EXPECT_EQ(caught.messages, (std::vector<std::string>{"mouse", "taskbar"}));
  platform.DestroyNotifyWindow(window);
}

}  // namespace
}  // namespace kanpyon
