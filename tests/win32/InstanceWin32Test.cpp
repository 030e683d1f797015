// One running copy per settings file and the Run key, on the real system: the session's
// named mutex, the main window found by the name it carries, and the user's Run values.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/win32/Handle.h"
#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {
namespace {

class MenuSink : public platform::MainWindowSink {
 public:
  bool CloseQuery() override { return true; }
  void MenuAsked() override { ++asked; }
  int asked = 0;
};

// A name no other test run holds.
std::string UniqueName(const char* what) {
  return std::string("Kanpyon-Test-") + what + "-" + std::to_string(GetCurrentProcessId());
}

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

TEST(InstanceWin32Test, ANameHeldIsRefusedUntilItsClaimEnds) {
  Win32Platform platform;
  const std::string name = UniqueName("claim");
  auto first = platform.ClaimInstance(name);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(platform.ClaimInstance(name), nullptr);
  EXPECT_NE(platform.ClaimInstance(name + "-other"), nullptr);
  // The claim is the mutex in the session's namespace: another process sees it there.
  EventHandle seen(OpenMutexW(SYNCHRONIZE, FALSE, (L"Local\\" + std::wstring(name.begin(), name.end())).c_str()));
  EXPECT_TRUE(seen);
  seen.Reset();
  first.reset();
  EXPECT_NE(platform.ClaimInstance(name), nullptr);
}

TEST(InstanceWin32Test, TheMainWindowOfTheClaimIsFoundAndAskedForItsMenu) {
  Win32Platform platform;
  MenuSink sink;
  const std::string name = UniqueName("ask");
  EXPECT_FALSE(platform.AskRunningInstance(name + "-nobody"));
  // Made before the window and after it: the window carries the name either way.
  auto claim = platform.ClaimInstance(name);
  ASSERT_NE(claim, nullptr);
  platform.CreateMainWindow(sink);
  EXPECT_TRUE(platform.AskRunningInstance(name));
  Pump();
  EXPECT_EQ(sink.asked, 1);
  claim.reset();
  EXPECT_EQ(GetPropW(platform.MainWindowHandle(), std::wstring(name.begin(), name.end()).c_str()), nullptr);
  const std::string later = UniqueName("later");
  auto laterClaim = platform.ClaimInstance(later);
  EXPECT_TRUE(platform.AskRunningInstance(later));
  Pump();
  EXPECT_EQ(sink.asked, 2);
  platform.DestroyMainWindow();
}

TEST(InstanceWin32Test, UpperCaseIsTheSameForEveryLanguage) {
  Win32Platform platform;
  EXPECT_EQ(platform.UpperCaseText(u"c:\\caf\u00E9\\\u0434\u043E\u043C\\i.ini"), u"C:\\CAF\u00C9\\\u0414\u041E\u041C\\I.INI");
  EXPECT_EQ(platform.UpperCaseText(u""), u"");
}

class RunKeyTest : public ::testing::Test {
 protected:
  void TearDown() override { platform_.DeleteRunValue(name_); }
  Win32Platform platform_;
  const std::string name_ = UniqueName("run");
};

TEST_F(RunKeyTest, AValueIsWrittenReadBackAndDeleted) {
  EXPECT_EQ(platform_.RunValue(name_), std::nullopt);
  EXPECT_TRUE(platform_.DeleteRunValue(name_));
  ASSERT_TRUE(platform_.SetRunValue(name_, "\"C:\\Program Files\\Kanpyon\\Kanpyon.exe\""));
  EXPECT_EQ(platform_.RunValue(name_), std::optional<std::string>("\"C:\\Program Files\\Kanpyon\\Kanpyon.exe\""));
  // As Windows reads the key: the value is text in the user's Run key.
  wchar_t stored[128] = {};
  DWORD bytes = sizeof stored;
  const std::wstring wideName(name_.begin(), name_.end());
  ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", wideName.c_str(),
                         RRF_RT_REG_SZ, nullptr, stored, &bytes),
            ERROR_SUCCESS);
  EXPECT_STREQ(stored, L"\"C:\\Program Files\\Kanpyon\\Kanpyon.exe\"");
  EXPECT_TRUE(platform_.DeleteRunValue(name_));
  EXPECT_EQ(platform_.RunValue(name_), std::nullopt);
}

TEST_F(RunKeyTest, AnExpandableValueIsReadAsWindowsStartsIt) {
  const std::wstring wideName(name_.begin(), name_.end());
  const std::wstring value = L"\"%SystemRoot%\\k.exe\"";
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", wideName.c_str(),
                            REG_EXPAND_SZ, value.c_str(), static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
  wchar_t root[MAX_PATH] = {};
  GetEnvironmentVariableW(L"SystemRoot", root, MAX_PATH);
  const std::wstring expected = L"\"" + std::wstring(root) + L"\\k.exe\"";
  const auto read = platform_.RunValue(name_);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, std::string(expected.begin(), expected.end()));
}

TEST_F(RunKeyTest, AValueThatHoldsNoTextIsNone) {
  const std::wstring wideName(name_.begin(), name_.end());
  const DWORD number = 1;
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", wideName.c_str(),
                            REG_DWORD, &number, sizeof number),
            ERROR_SUCCESS);
  EXPECT_EQ(platform_.RunValue(name_), std::nullopt);
}

}  // namespace
}  // namespace kanpyon::win32
