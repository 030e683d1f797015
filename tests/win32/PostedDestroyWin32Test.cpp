// Any program may post WM_NCDESTROY to a window it finds. A window's own destruction is
// DestroyWindow on its handle, after which no message reaches it; a posted one is a message like
// any other, and every window of the program goes on doing its work after it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/WindowMessages.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"
#include "tests/support/WindowText.h"
#include "tests/win32/PumpUntil.h"
#include "ui/ImageList.h"
#include "ui/MenuItem.h"

namespace kanpyon::win32 {
namespace {

struct MainSink final : platform::MainWindowSink {
  int menusAsked = 0;
  int closeQueries = 0;
  void MenuAsked() override { ++menusAsked; }
  bool CloseQuery() override {
    ++closeQueries;
    return false;
  }
};

struct NotifySink final : platform::NotifyWindowSink {
  std::vector<std::intptr_t> heard;
  void TaskTrayMessage(std::uintptr_t, std::intptr_t lparam) override { heard.push_back(lparam); }
  void TaskbarCreated() override {}
};

struct IconSink final : platform::IconSink {
  std::vector<int> images;
  void IconLoaded(std::uint32_t, int image, const Pixels&) override { images.push_back(image); }
};

struct ChangeSink final : platform::FolderChangeSink {
  int reports = 0;
  void FoldersChanged(std::uint32_t) override { ++reports; }
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM windows) {
  reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

// Every window of this thread: the top-level ones and the message-only ones.
std::vector<HWND> ThreadWindows() {
  std::vector<HWND> windows;
  EnumThreadWindows(GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&windows));
  for (HWND window = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
       window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr)) {
    if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) windows.push_back(window);
  }
  return windows;
}

using support::ClassOf;

HWND OpenMenu() {
  for (HWND window = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); window;
       window = FindWindowExW(nullptr, window, L"#32768", nullptr)) {
    if (IsWindowVisible(window)) return window;
  }
  return nullptr;
}

// Keys pressed into the next popup, one a timer tick.
std::deque<WPARAM> keys;

void CALLBACK PressKey(HWND, UINT, UINT_PTR, DWORD) {
  const HWND menu = OpenMenu();
  if (!menu || keys.empty()) return;
  PostMessageW(menu, WM_KEYDOWN, keys.front(), 0);
  keys.pop_front();
}

// Pops the menu up and presses the keys in it; the chosen item's click runs from the loop.
void PopUpAndPress(Win32Platform& platform, TPopupMenu& menu, std::initializer_list<WPARAM> pressed) {
  keys.assign(pressed);
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, PressKey);
  platform.PopupMenu(menu, {100, 100});
  KillTimer(nullptr, timer);
  keys.clear();
}

// A fresh folder under the temporary folder, removed with its files afterwards.
class WatchedFolder {
 public:
  WatchedFolder() {
    wchar_t base[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, base);
    path_ = std::wstring(base) + L"KanpyonPostedDestroy" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~WatchedFolder() {
    for (const std::wstring& file : files_) DeleteFileW(file.c_str());
    RemoveDirectoryW(path_.c_str());
  }
  WatchedFolder(const WatchedFolder&) = delete;
  WatchedFolder& operator=(const WatchedFolder&) = delete;

  const std::wstring& Path() const { return path_; }
  void AddFile() {
    files_.push_back(path_ + L"\\f" + std::to_wstring(files_.size()) + L".txt");
    CloseHandle(CreateFileW(files_.back().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
  }

 private:
  std::wstring path_;
  std::vector<std::wstring> files_;
};

// A new file every tenth of a second until the watcher reports one, at most for ten seconds: a
// watch is armed away from the UI thread, so the first may come before it.
bool ReportsANewFile(WatchedFolder& folder, const ChangeSink& sink) {
  const int before = sink.reports;
  for (int tries = 0; tries < 100; ++tries) {
    folder.AddFile();
    if (PumpUntil([&] { return sink.reports > before; }, 100)) return true;
  }
  return false;
}

TEST(PostedDestroyWin32Test, APostedWmNcDestroyLeavesEveryWindowOfTheProgramWorking) {
  Win32Platform platform;
  MainSink mainSink;
  platform.CreateMainWindow(mainSink);
  NotifySink notifySink;
  const HWND notifyWindow = reinterpret_cast<HWND>(platform.CreateNotifyWindow(notifySink));
  IconSink iconSink;
  const auto loader = platform.CreateIconLoader(iconSink);
  ChangeSink changeSink;
  const auto watcher = platform.CreateFolderWatcher(changeSink);
  WatchedFolder folder;
  watcher->Watch(1, {Narrow(folder.Path())});

  TImageList images{nullptr, 18, 18};
  TPopupMenu menu;
  menu.Images = &images;
  std::vector<std::string> clicks;
  for (const char* caption : {"a", "b"}) {
    TMenuItem& item = menu.Items().Add(std::make_unique<TMenuItem>(caption));
    item.OnClick = [&clicks](TMenuItem& sender) { clicks.push_back(sender.Caption); };
  }
  // The menus' owner is there once a menu has shown.
  PopUpAndPress(platform, menu, {VK_ESCAPE});

  std::vector<std::wstring> classes;
  for (const HWND window : ThreadWindows()) {
    classes.push_back(ClassOf(window));
    PostMessageW(window, WM_NCDESTROY, 0, 0);
  }
  PumpUntil([] { return false; }, 200);
  for (const wchar_t* name : {L"KanpyonMainWindow", L"KanpyonNotifyWindow", L"KanpyonMenuOwner", L"KanpyonIconLoader",
                              L"KanpyonFolderWatcher"}) {
    EXPECT_NE(std::find(classes.begin(), classes.end(), name), classes.end()) << "no window of its own had it";
  }

  SendMessageW(notifyWindow, WM_TASKTRAY, 1, WM_RBUTTONUP);
  EXPECT_EQ(notifySink.heard, std::vector<std::intptr_t>{WM_RBUTTONUP}) << "the notification window";

  const HWND mainWindow = FindWindowW(L"KanpyonMainWindow", nullptr);
  // What a second start posts.
  SendMessageW(mainWindow, RegisterWindowMessageW(L"Kanpyon.MenuAsked"), 0, 0);
  SendMessageW(mainWindow, WM_CLOSE, 0, 0);
  EXPECT_EQ(mainSink.menusAsked, 1) << "the main window";
  EXPECT_EQ(mainSink.closeQueries, 1) << "the main window";

  PopUpAndPress(platform, menu, {VK_DOWN, VK_DOWN, VK_RETURN});
  PumpUntil([&] { return !clicks.empty(); }, 2000);
  EXPECT_EQ(clicks, std::vector<std::string>{"b"}) << "the menus' owner";

  loader->Load(1, {{7, "C:\\nowhere\\a.txt", platform::IconSource::Name}});
  EXPECT_TRUE(PumpUntil([&] { return !iconSink.images.empty(); })) << "the icon loader's window";

  EXPECT_TRUE(ReportsANewFile(folder, changeSink)) << "the folder watcher's window";
  platform.DestroyNotifyWindow(reinterpret_cast<platform::HandleValue>(notifyWindow));
  platform.DestroyMainWindow();
}

}  // namespace
}  // namespace kanpyon::win32
