// The real 「動作の設定」 dialog, driven from a timer while its modal loop runs: what it shows, its
// tab order, hotkeys typed into its hotkey controls (as the control reports a key: its value set
// and EN_CHANGE to the dialog), a refused one said in the error box and put back, and OK and
// キャンセル ending it with the values the model holds.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win32/Win32Platform.h"
#include "settings/BehaviourDialog.h"
#include "settings/DisplaySettingsDialog.h"
#include "tests/win32/DialogSteps.h"
#include "ui/FillIn.h"
#include "ui/Texts.h"

namespace kanpyon::win32 {
namespace {

namespace mod = platform::hotkey;

constexpr int MenuHotKeyId = 101;  // the controls' ids follow the layout's order from 100
constexpr int SearchHotKeyId = 104;

HWND Dialog() {
  return ThreadDialog([](HWND window) { return TextOf(window) == Wide(text::Behaviour); });
}
HWND Control(const char* caption) { return ControlOf(Dialog(), caption); }
bool Checked(const char* caption) { return SendMessageW(Control(caption), BM_GETCHECK, 0, 0) == BST_CHECKED; }
void Click(const char* caption) { SendMessageW(Control(caption), BM_CLICK, 0, 0); }
void Command(int id) { SendMessageW(Dialog(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

HWND HotKeyControl(int id) { return GetDlgItem(Dialog(), id); }

WORD Shown(int id) { return static_cast<WORD>(SendMessageW(HotKeyControl(id), HKM_GETHOTKEY, 0, 0)); }

// A key pressed in a hotkey control: it holds the combination and tells the dialog.
void Type(int id, BYTE key, BYTE modifiers) {
  SendMessageW(HotKeyControl(id), HKM_SETHOTKEY, MAKEWORD(key, modifiers), 0);
  SendMessageW(Dialog(), WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(HotKeyControl(id)));
}

struct Fixture {
  explicit Fixture(const BehaviourValues& values = {{"Ctrl+Alt+K", "", true}, false})
      : model(values, platform, [this](const platform::HotKey& hotKey) { return platform.CanRegisterHotKey(hotKey); }) {}
  int Show() {
    model.ShowModal();
    return model.ModalResult;
  }

  Win32Platform platform;
  BehaviourDialog model;
};

TEST(BehaviourDialogWin32Test, ShowsItsCaptionsFontAndValues) {
  Fixture f({{"Ctrl+Alt+Home", "Shift+F9", true}, true});
  std::wstring title;
  RECT client{};
  RECT frame{};
  LONG_PTR ex_style = 0;
  LOGFONTW font{};
  std::vector<std::string> missing;
  std::wstring menu_class;
  WORD menu_shown = 0;
  WORD search_shown = 0;
  bool start_checked = false;
  bool watch_checked = false;
  bool default_ok = false;
  int cancel_id = 0;
  Steps steps{[&] {
    title = TextOf(Dialog());
    GetClientRect(Dialog(), &client);
    GetWindowRect(Dialog(), &frame);
    ex_style = GetWindowLongPtrW(Dialog(), GWL_EXSTYLE);
    for (const char* caption : {text::MenuHotKeyLabel, text::SearchHotKeyLabel, text::NoHotKey, text::StartWithWindows,
                                text::WatchFolders, text::OkButton, text::CancelButton}) {
      if (!Control(caption)) missing.push_back(caption);
    }
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Control(text::OkButton), WM_GETFONT, 0, 0)), sizeof font, &font);
    menu_class = ClassOf(HotKeyControl(MenuHotKeyId));
    menu_shown = Shown(MenuHotKeyId);
    search_shown = Shown(SearchHotKeyId);
    start_checked = Checked(text::StartWithWindows);
    watch_checked = Checked(text::WatchFolders);
    default_ok = (GetWindowLongPtrW(Control(text::OkButton), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    cancel_id = GetDlgCtrlID(Control(text::CancelButton));
    Command(IDCANCEL);
  }};
  EXPECT_EQ(f.Show(), mrCancel);
  EXPECT_EQ(title, Wide(text::Behaviour));
  EXPECT_EQ(client.right, 308);
  EXPECT_EQ(client.bottom, 147);
  EXPECT_TRUE(ex_style & WS_EX_TOPMOST);
  EXPECT_EQ(missing, std::vector<std::string>{});
  EXPECT_EQ(font.lfHeight, -12);
  EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_EQ(menu_class, std::wstring(HOTKEY_CLASSW));
  // Home is an extended key: without the mark the control would name the number pad's 7.
  EXPECT_EQ(menu_shown, MAKEWORD(VK_HOME, HOTKEYF_CONTROL | HOTKEYF_ALT | HOTKEYF_EXT));
  EXPECT_EQ(search_shown, MAKEWORD(VK_F9, HOTKEYF_SHIFT));
  EXPECT_TRUE(start_checked);
  EXPECT_TRUE(watch_checked);
  EXPECT_TRUE(default_ok);
  EXPECT_EQ(cancel_id, IDCANCEL);  // Esc and the close box
  EXPECT_LE(std::abs(frame.left + frame.right - GetSystemMetrics(SM_CXSCREEN)), 1);
  EXPECT_LE(std::abs(frame.top + frame.bottom - GetSystemMetrics(SM_CYSCREEN)), 1);
}

TEST(BehaviourDialogWin32Test, TabGoesThroughTheHotKeysTheirNoneButtonsTheChecksThenOkAndCancel) {
  Fixture f;
  std::vector<HWND> order;
  std::vector<HWND> expected;
  Steps steps{[&] {
    HWND none = FindWindowExW(Dialog(), nullptr, L"Button", Wide(text::NoHotKey).c_str());
    expected = {HotKeyControl(MenuHotKeyId),
                none,
                HotKeyControl(SearchHotKeyId),
                FindWindowExW(Dialog(), none, L"Button", Wide(text::NoHotKey).c_str()),
                Control(text::StartWithWindows),
                Control(text::WatchFolders),
                Control(text::OkButton),
                Control(text::CancelButton)};
    HWND at = GetFocus();
    for (std::size_t i = 0; i < expected.size() && at; ++i) {
      order.push_back(at);
      at = GetNextDlgTabItem(Dialog(), at, FALSE);
    }
    Command(IDCANCEL);
  }};
  EXPECT_EQ(f.Show(), mrCancel);
  EXPECT_EQ(order, expected);
}

TEST(BehaviourDialogWin32Test, TypedHotKeysNoneAndTheChecksReachTheModelAndOkEndsWithThem) {
  Fixture f;
  WORD menu_after_none = 1;
  Steps steps{[&] {
                Type(SearchHotKeyId, 'F', HOTKEYF_CONTROL | HOTKEYF_SHIFT);
                SendMessageW(FindWindowExW(Dialog(), nullptr, L"Button", Wide(text::NoHotKey).c_str()), BM_CLICK, 0, 0);
                menu_after_none = Shown(MenuHotKeyId);
                Click(text::StartWithWindows);
                Click(text::WatchFolders);
              },
              [&] { Command(IDOK); }};
  EXPECT_EQ(f.Show(), mrOk);
  EXPECT_EQ(menu_after_none, 0);
  EXPECT_EQ(f.model.Values(), (BehaviourValues{{"", "Ctrl+Shift+F", false}, true}));
}

TEST(BehaviourDialogWin32Test, AComboWithoutAKeyYetIsLeftToTheControlAndAnEmptiedOneIsNone) {
  Fixture f;
  WORD held = 0;
  Steps steps{[&] {
                Type(MenuHotKeyId, 0, HOTKEYF_CONTROL);  // Ctrl held, no key yet
                held = Shown(MenuHotKeyId);
              },
              [&] {
                EXPECT_EQ(f.model.Values().settings.menuHotKey, "Ctrl+Alt+K");
                Type(MenuHotKeyId, 0, 0);  // Backspace: the control is empty
              },
              [&] { Command(IDOK); }};
  EXPECT_EQ(f.Show(), mrOk);
  EXPECT_EQ(held, MAKEWORD(0, HOTKEYF_CONTROL));
  EXPECT_EQ(f.model.Values().settings.menuHotKey, "");
}

TEST(BehaviourDialogWin32Test, AFieldEmptiedWithoutAWordCountsAsNoneAtOk) {
  // Space, Delete and Backspace empty the control and send no EN_CHANGE.
  Fixture f({{"Ctrl+Alt+K", "Shift+F9", true}, false});
  Steps steps{[&] {
    SendMessageW(HotKeyControl(MenuHotKeyId), HKM_SETHOTKEY, 0, 0);
    Command(IDOK);
  }};
  EXPECT_EQ(f.Show(), mrOk);
  EXPECT_EQ(f.model.Values().settings.menuHotKey, "");
  EXPECT_EQ(f.model.Values().settings.searchHotKey, "Shift+F9");
}

TEST(BehaviourDialogWin32Test, ARefusedHotKeyIsSaidInTheErrorBoxAndTheControlShowsTheOneBefore) {
  Fixture f;
  HWND box = nullptr;
  std::wstring message;
  HWND owner = nullptr;
  WORD after = 0;
  Steps steps{[&] { Type(MenuHotKeyId, VK_F12, HOTKEYF_CONTROL); },  // blocks in the error box
              [&] {
                box = ErrorBox();
                message = box ? ErrorText(box) : L"";
                owner = box ? GetWindow(box, GW_OWNER) : nullptr;
                if (box) SendMessageW(box, WM_COMMAND, IDOK, 0);
              },
              [&] {
                after = Shown(MenuHotKeyId);
                Command(IDOK);
              }};
  EXPECT_EQ(f.Show(), mrOk);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(message, Wide(FillIn(text::HotKeyReserved, "Ctrl+F12")));
  EXPECT_NE(owner, nullptr);
  EXPECT_EQ(after, MAKEWORD('K', HOTKEYF_CONTROL | HOTKEYF_ALT));
  EXPECT_EQ(f.model.Values().settings.menuHotKey, "Ctrl+Alt+K");
}

TEST(BehaviourDialogWin32Test, EscAndTheCloseBoxCancel) {
  for (const UINT message : {static_cast<UINT>(WM_CLOSE), static_cast<UINT>(WM_COMMAND)}) {
    Fixture f;
    Steps steps{[&] {
      Click(text::WatchFolders);
      if (message == WM_CLOSE) {
        SendMessageW(Dialog(), WM_CLOSE, 0, 0);
      } else {
        Command(IDCANCEL);
      }
    }};
    EXPECT_EQ(f.Show(), mrCancel);
  }
}

TEST(BehaviourDialogWin32Test, MovedToAMonitorOfAnotherScaleItTakesTheSuggestedPlaceAndRescales) {
  // What Windows sends a Per-Monitor v2 dialog dragged onto a 200 % monitor.
  Fixture f;
  RECT hotkey_before{};
  RECT hotkey_after{};
  RECT dialog_after{};
  LOGFONTW font_after{};
  const RECT suggested{200, 100, 200 + 630, 100 + 340};
  Steps steps{[&] {
                GetWindowRect(HotKeyControl(MenuHotKeyId), &hotkey_before);
                SendMessageW(Dialog(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
              },
              [&] {
                GetWindowRect(HotKeyControl(MenuHotKeyId), &hotkey_after);
                GetWindowRect(Dialog(), &dialog_after);
                GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Control(text::OkButton), WM_GETFONT, 0, 0)),
                           sizeof font_after, &font_after);
                Command(IDCANCEL);
              }};
  EXPECT_EQ(f.Show(), mrCancel);
  EXPECT_EQ(dialog_after.left, suggested.left);
  EXPECT_EQ(dialog_after.top, suggested.top);
  EXPECT_EQ(dialog_after.right - dialog_after.left, suggested.right - suggested.left);
  // 118 x 22 pixels at 96 dpi, twice that at 192; the font twice as high.
  EXPECT_EQ(hotkey_before.right - hotkey_before.left, 118);
  EXPECT_EQ(hotkey_after.right - hotkey_after.left, 236);
  EXPECT_EQ(hotkey_after.bottom - hotkey_after.top, 44);
  EXPECT_EQ(font_after.lfHeight, -24);
}

}  // namespace
}  // namespace kanpyon::win32
