// Windows' colour settings as the program reads them, and the look they give. Wine draws no dark
// menus, so what the look does to the menus is pinned by the table of the unit tests; here the
// reading of the setting is.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/DarkMode_win.h"

namespace kanpyon::win32 {
namespace {

constexpr wchar_t Personalize[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

void SetAppsUseLightTheme(DWORD value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, Personalize, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(key, L"AppsUseLightTheme", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
}

TEST(DarkModeTest, TheAppModeIsReadFromThePersonalizeKeyAndLightWhenAbsent) {
  RegDeleteKeyValueW(HKEY_CURRENT_USER, Personalize, L"AppsUseLightTheme");
  EXPECT_TRUE(ReadColourSettings().appsUseLightTheme);
  SetAppsUseLightTheme(0);
  EXPECT_FALSE(ReadColourSettings().appsUseLightTheme);
  SetAppsUseLightTheme(1);
  EXPECT_TRUE(ReadColourSettings().appsUseLightTheme);
  RegDeleteKeyValueW(HKEY_CURRENT_USER, Personalize, L"AppsUseLightTheme");
}

TEST(DarkModeTest, AChangeIsTakenWhenWindowsSaysTheColourSetIsNew) {
  RegDeleteKeyValueW(HKEY_CURRENT_USER, Personalize, L"AppsUseLightTheme");
  Looks looks;
  const platform::Look before = looks.Current();
  SetAppsUseLightTheme(0);
  EXPECT_FALSE(looks.SettingsChanged(WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment")));
  EXPECT_EQ(looks.Current(), before) << "another setting leaves the look alone";
  EXPECT_TRUE(looks.SettingsChanged(WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet")));
  EXPECT_EQ(looks.Current(), platform::ChooseLook(ReadColourSettings()));
  EXPECT_FALSE(ReadColourSettings().appsUseLightTheme);
  RegDeleteKeyValueW(HKEY_CURRENT_USER, Personalize, L"AppsUseLightTheme");
}

TEST(DarkModeTest, WithoutTheUndocumentedEntryPointsEverythingStaysUsable) {
  // Under Wine, and on Windows before 10 1809, the entry points are not there: the menus are
  // light, and applying a look to a window does nothing harmful.
  const platform::ColourSettings settings = ReadColourSettings();
  if (!settings.darkMenusSupported) {
    EXPECT_NE(platform::ChooseLook({false, false, settings.darkMenusSupported}), platform::Look::Dark);
  }
  const HWND window = CreateWindowExW(0, L"BUTTON", L"x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(window);
  Looks looks;
  looks.ApplyToMenus(window);
  ApplyDialogLook(window, platform::Look::Dark);
  ApplyDialogLook(window, platform::Look::Light);
  EXPECT_TRUE(IsWindow(window));
  DestroyWindow(window);
}

}  // namespace
}  // namespace kanpyon::win32
