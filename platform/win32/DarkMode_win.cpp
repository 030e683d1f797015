#include "platform/win32/DarkMode_win.h"

#include <string_view>

namespace kanpyon::win32 {

namespace {

// uxtheme's order of the app's preferred mode (ordinal 135 from Windows 10 1903; before that the
// same ordinal takes a BOOL, "allow dark").
enum PreferredAppMode { DefaultMode = 0, AllowDark = 1, ForceDark = 2, ForceLight = 3 };
constexpr DWORD FirstDarkMenusBuild = 17763;  // Windows 10 1809
constexpr DWORD FirstAppModeBuild = 18362;    // Windows 10 1903
constexpr DWORD FirstDocumentedTitleBarBuild = 19041;  // Windows 10 2004: attribute 20
constexpr DWORD TitleBarAttribute = 20;       // DWMWA_USE_IMMERSIVE_DARK_MODE
constexpr DWORD OldTitleBarAttribute = 19;

template <typename Function>
Function Lookup(HMODULE module, const char* name) {
  const FARPROC found = module ? GetProcAddress(module, name) : nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

DWORD WindowsBuild() {
  // RtlGetVersion tells the truth whatever the manifest says
  // (https://learn.microsoft.com/windows-hardware/drivers/ddi/wdm/nf-wdm-rtlgetversion).
  using GetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
  const auto get = Lookup<GetVersion>(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion");
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  if (!get || get(&info) != 0 || info.dwMajorVersion < 10) return 0;
  return info.dwBuildNumber;
}

struct Theme {
  using AllowForWindow = BOOL(WINAPI*)(HWND, BOOL);
  using SetAppMode = int(WINAPI*)(int);
  using Flush = void(WINAPI*)();
  using SetTheme = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);
  using SetAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);

  DWORD build = WindowsBuild();
  HMODULE uxtheme = LoadLibraryW(L"uxtheme.dll");
  AllowForWindow allowForWindow = build >= FirstDarkMenusBuild ? Lookup<AllowForWindow>(uxtheme, MAKEINTRESOURCEA(133)) : nullptr;
  SetAppMode setAppMode = build >= FirstDarkMenusBuild ? Lookup<SetAppMode>(uxtheme, MAKEINTRESOURCEA(135)) : nullptr;
  Flush flushMenuThemes = build >= FirstDarkMenusBuild ? Lookup<Flush>(uxtheme, MAKEINTRESOURCEA(136)) : nullptr;
  SetTheme setWindowTheme = Lookup<SetTheme>(uxtheme, "SetWindowTheme");
  SetAttribute setAttribute = Lookup<SetAttribute>(LoadLibraryW(L"dwmapi.dll"), "DwmSetWindowAttribute");

  bool DarkMenus() const { return allowForWindow && setAppMode && flushMenuThemes; }
};

const Theme& Functions() {
  static const Theme theme;
  return theme;
}

bool AppsUseLightTheme() {
  DWORD value = 1;
  DWORD size = sizeof value;
  const LSTATUS status =
      RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                   L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
  return status != ERROR_SUCCESS || value != 0;
}

bool HighContrast() {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof contrast;
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

BOOL CALLBACK ApplyToControl(HWND control, LPARAM lparam) {
  const auto look = static_cast<platform::Look>(lparam);
  const Theme& theme = Functions();
  wchar_t name[16] = {};
  GetClassNameW(control, name, 16);
  if (std::wstring_view(name) != L"Button" || !theme.setWindowTheme) return TRUE;
  const LONG_PTR type = GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
  const bool push = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
  const bool dark = look == platform::Look::Dark;
  if (theme.allowForWindow) theme.allowForWindow(control, dark);
  if (push) {
    theme.setWindowTheme(control, dark ? L"DarkMode_Explorer" : nullptr, nullptr);
  } else {
    // An empty theme draws the classic way, which takes the dialog's text colour.
    theme.setWindowTheme(control, dark ? L"" : nullptr, dark ? L"" : nullptr);
  }
  InvalidateRect(control, nullptr, TRUE);
  return TRUE;
}

}  // namespace

platform::ColourSettings ReadColourSettings() {
  return {AppsUseLightTheme(), HighContrast(), Functions().DarkMenus()};
}

Looks::Looks() : look_(platform::ChooseLook(ReadColourSettings())) {}

bool Looks::SettingsChanged(UINT message, WPARAM wparam, LPARAM lparam) {
  bool changed = message == WM_SYSCOLORCHANGE;
  if (message == WM_SETTINGCHANGE) {
    const auto* area = reinterpret_cast<const wchar_t*>(lparam);
    changed = wparam == SPI_SETHIGHCONTRAST || (area && std::wstring_view(area) == L"ImmersiveColorSet");
  }
  if (changed) look_ = platform::ChooseLook(ReadColourSettings());
  return changed;
}

void Looks::ApplyToMenus(HWND owner) {
  const Theme& theme = Functions();
  if (!theme.DarkMenus()) return;
  const bool dark = look_ == platform::Look::Dark;
  theme.allowForWindow(owner, dark);
  if (appliedToMenus_ == static_cast<int>(dark)) return;
  // Before 1903 the ordinal takes "allow dark" and the owner window decides.
  const PreferredAppMode allowed = dark ? AllowDark : DefaultMode;
  theme.setAppMode(theme.build >= FirstAppModeBuild ? (dark ? ForceDark : ForceLight) : allowed);
  theme.flushMenuThemes();
  appliedToMenus_ = dark;
}

DialogColours ColoursOf(platform::Look look) {
  if (look != platform::Look::Dark) {
    return {GetSysColor(COLOR_WINDOW),    GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_BTNFACE),
            GetSysColor(COLOR_BTNTEXT),   GetSysColor(COLOR_GRAYTEXT),   GetSysColor(COLOR_HIGHLIGHT),
            GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_BTNSHADOW)};
  }
  // Windows' dark dialogs: a near-black face, white text, its accent-free selection.
  return {RGB(25, 25, 25),  RGB(255, 255, 255), RGB(32, 32, 32),  RGB(255, 255, 255),
          RGB(128, 128, 128), RGB(0, 120, 215), RGB(255, 255, 255), RGB(80, 80, 80)};
}

void ApplyDialogLook(HWND dialog, platform::Look look) {
  const Theme& theme = Functions();
  const BOOL dark = look == platform::Look::Dark;
  if (theme.allowForWindow) theme.allowForWindow(dialog, dark);
  if (theme.setAttribute && theme.build >= FirstDarkMenusBuild) {
    // https://learn.microsoft.com/windows/win32/api/dwmapi/ne-dwmapi-dwmwindowattribute
    const DWORD attribute = theme.build >= FirstDocumentedTitleBarBuild ? TitleBarAttribute : OldTitleBarAttribute;
    theme.setAttribute(dialog, attribute, &dark, sizeof dark);
  }
  EnumChildWindows(dialog, ApplyToControl, static_cast<LPARAM>(look));
  InvalidateRect(dialog, nullptr, TRUE);
}

}  // namespace kanpyon::win32
