// The real folder browser, answered from a timer while it is open: its title, a cancel, and a
// chosen folder whose name needs code page 932 on the way back.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"
#include "tests/support/WindowText.h"
#include "ui/Texts.h"

namespace kanpyon::win32 {
namespace {

using support::TextOf;

std::deque<std::function<void(HWND browser)>> answers;

HWND Browser() {
  for (HWND window = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); window;
       window = FindWindowExW(nullptr, window, L"#32770", nullptr)) {
    if (IsWindowVisible(window) && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) return window;
  }
  return nullptr;
}

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
  HWND browser = Browser();
  if (!browser || answers.empty()) return;
  auto answer = std::move(answers.front());
  answers.pop_front();
  answer(browser);
}

class Answers {
 public:
  explicit Answers(std::initializer_list<std::function<void(HWND)>> given) : timer_(SetTimer(nullptr, 0, 50, Tick)) {
    answers.assign(given);
  }
  ~Answers() {
    KillTimer(nullptr, timer_);
    answers.clear();
  }
  Answers(const Answers&) = delete;
  Answers& operator=(const Answers&) = delete;

 private:
  UINT_PTR timer_;
};

// Whether one of the browser's static texts reads the text.
bool ShowsText(HWND browser, const std::wstring& text) {
  for (HWND child = GetWindow(browser, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (TextOf(child) == text) return true;
  }
  return false;
}

void Press(HWND browser, int id) { PostMessageW(browser, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// A folder of its own at the top of drive C:, removed again at the end.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(const std::wstring& name) : path_(L"C:\\" + name) {
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~TemporaryFolder() { RemoveDirectoryW(path_.c_str()); }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::wstring& Path() const { return path_; }

 private:
  std::wstring path_;
};

TEST(FolderBrowserWin32Test, ShowsTheTitleAndACancelGivesNothing) {
  Win32Platform platform;
  bool titled = false;
  Answers answers{[&](HWND browser) {
    titled = ShowsText(browser, Wide(text::FolderBrowserTitle));
    Press(browser, IDCANCEL);
  }};
  EXPECT_EQ(platform.BrowseForFolder(text::FolderBrowserTitle), std::nullopt);
  EXPECT_TRUE(titled);
}

TEST(FolderBrowserWin32Test, AChosenFolderComesBackInCodePage932) {
  // 表 ends in the byte of a backslash in code page 932.
  const TemporaryFolder folder(L"\u30D5\u30A9\u30EB\u30C0\u8868");
  ASSERT_NE(GetFileAttributesW(folder.Path().c_str()), INVALID_FILE_ATTRIBUTES);
  Win32Platform platform;
  Answers answers{[&](HWND browser) {
                    SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(folder.Path().c_str()));
                  },
                  [](HWND browser) { Press(browser, IDOK); }};
  const auto chosen = platform.BrowseForFolder(text::FolderBrowserTitle);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, Narrow(folder.Path()));
  EXPECT_EQ(Wide(*chosen), folder.Path());
}

}  // namespace
}  // namespace kanpyon::win32
