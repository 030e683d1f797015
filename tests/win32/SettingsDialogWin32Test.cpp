// The real settings dialog, driven from a timer while its modal loop runs: what it shows, its
// tab order, and that the user's actions reach the model and the model's state the window.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"
#include "settings/DisplaySettingsDialog.h"
#include "tests/win32/DialogSteps.h"
#include "ui/Texts.h"

namespace kanpyon::win32 {
namespace {

// The settings dialog this thread shows, as the user sees it: the dialog with the grid.
HWND Dialog() {
  return ThreadDialog([](HWND window) { return FindWindowExW(window, nullptr, L"KanpyonSelGrid", nullptr) != nullptr; });
}

HWND Control(const char* caption) { return ControlOf(Dialog(), caption); }

HWND Editor() {
  HWND grid = FindWindowExW(Dialog(), nullptr, L"KanpyonSelGrid", nullptr);
  return grid ? FindWindowExW(grid, nullptr, L"Edit", nullptr) : nullptr;
}

bool Checked(const char* caption) { return SendMessageW(Control(caption), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void Type(const std::wstring& text) { SetWindowTextW(Editor(), text.c_str()); }
void Click(const char* caption) { SendMessageW(Control(caption), BM_CLICK, 0, 0); }
void Command(int id) { SendMessageW(Dialog(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

struct Fixture {
  Fixture() {
    display.AllFiles = display.ExeFiles = display.LnkFiles = display.UrlFiles = display.NoExtensionFiles = display.ShowFavorites = true;
  }
  int Show() { return form.ShowModal(); }

  Win32Platform platform;
  DisplaySettings display;
  DisplaySettingsDialog form{nullptr, display, platform};
};

TEST(SettingsDialogWin32Test, ShowsItsCaptionsFontAndStates) {
  Fixture f;
  f.display.Extensions[1] = "TXT";
  RECT client{};
  RECT frame{};
  LONG_PTR style = 0;
  LONG_PTR ex_style = 0;
  LOGFONTW font{};
  bool default_button = false;
  int back_id = 0;
  std::vector<std::string> missing;
  bool exe_enabled = true;
  bool editor_visible = true;
  std::wstring title;
  Steps steps{[&] {
    title = TextOf(Dialog());
    GetClientRect(Dialog(), &client);
    GetWindowRect(Dialog(), &frame);
    style = GetWindowLongPtrW(Dialog(), GWL_STYLE);
    ex_style = GetWindowLongPtrW(Dialog(), GWL_EXSTYLE);
    for (const char* caption : {text::Confirm, text::Back, text::UserFileGroup, text::AllFilesRadio,
                                text::ChosenFilesRadio, text::ExeCheck, text::LnkCheck, text::UrlCheck,
                                text::NoExtensionCheck, text::BaseMenuGroup, text::Favorites, text::Desktop}) {
      if (!Control(caption)) missing.push_back(caption);
    }
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Control(text::Confirm), WM_GETFONT, 0, 0)), sizeof font, &font);
    default_button = (GetWindowLongPtrW(Control(text::Confirm), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    // Esc and the dialog manager's cancel go to the control with this id.
    back_id = GetDlgCtrlID(Control(text::Back));
    exe_enabled = IsWindowEnabled(Control(text::ExeCheck));
    editor_visible = IsWindowVisible(Editor());
    Command(IDCANCEL);
  }};
  EXPECT_EQ(f.Show(), mrCancel);
  EXPECT_EQ(title, Wide(text::DialogCaption));
  EXPECT_EQ(client.right, 268);
  EXPECT_EQ(client.bottom, 234);
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_TRUE(ex_style & WS_EX_TOPMOST);
  EXPECT_EQ(missing, std::vector<std::string>{});
  EXPECT_EQ(font.lfHeight, -12);
  EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_TRUE(default_button);
  EXPECT_EQ(back_id, IDCANCEL);
  // Centred on the screen, to the pixel that halving allows.
  EXPECT_LE(std::abs(frame.left + frame.right - GetSystemMetrics(SM_CXSCREEN)), 1);
  EXPECT_LE(std::abs(frame.top + frame.bottom - GetSystemMetrics(SM_CYSCREEN)), 1);
  // 全ファイル is checked: the kind boxes and the grid are disabled.
  EXPECT_FALSE(exe_enabled);
  EXPECT_FALSE(editor_visible);
}

TEST(SettingsDialogWin32Test, TabGoesThroughGridButtonsFirstGroupThenSecondGroup) {
  Fixture f;
  f.display.AllFiles = false;
  std::vector<HWND> order;
  std::vector<HWND> expected;
  Steps steps{[&] {
    expected = {Editor(),
                Control(text::Confirm),
                Control(text::Back),
                Control(text::ChosenFilesRadio),
                Control(text::ExeCheck),
                Control(text::LnkCheck),
                Control(text::UrlCheck),
                Control(text::NoExtensionCheck),
                Control(text::Favorites),
                Control(text::Desktop)};
    HWND at = GetNextDlgTabItem(Dialog(), nullptr, FALSE);
    for (std::size_t i = 0; i < expected.size() && at; ++i) {
      order.push_back(at);
      at = GetNextDlgTabItem(Dialog(), at, FALSE);
    }
    Command(IDCANCEL);
  }};
  EXPECT_EQ(f.Show(), mrCancel);
  EXPECT_EQ(order, expected);
}

TEST(SettingsDialogWin32Test, ActionsReachTheFormAndConfirmStores) {
  Fixture f;
  bool exe_enabled_after_choice = false;
  bool sel_checked = false;
  Steps steps{[&] {
                Click(text::ChosenFilesRadio);
                sel_checked = Checked(text::ChosenFilesRadio) && !Checked(text::AllFilesRadio);
                exe_enabled_after_choice = IsWindowEnabled(Control(text::ExeCheck));
                Click(text::LnkCheck);
                Click(text::Desktop);
                Type(L"txt");
              },
              [&] {
                // Row keys move the editor; the text typed there goes to that row.
                SendMessageW(Editor(), WM_KEYDOWN, VK_DOWN, 0);
                Type(L"Doc");
              },
              [&] { Command(IDOK); }};
  EXPECT_EQ(f.Show(), mrOk);
  EXPECT_TRUE(sel_checked);
  EXPECT_TRUE(exe_enabled_after_choice);
  EXPECT_FALSE(f.display.AllFiles);
  EXPECT_FALSE(f.display.LnkFiles);
  EXPECT_TRUE(f.display.ShowDesktop);
  EXPECT_EQ(f.display.Extensions[1], "TXT");
  EXPECT_EQ(f.display.Extensions[2], "DOC");
  EXPECT_EQ(f.display.ExtensionCount, 2);
}

TEST(SettingsDialogWin32Test, MessagesFromOutsideCannotReplaceWhatTheDialogAndItsGridServe) {
  Fixture f;
  std::thread sender;
  Steps steps{[&] {
                // What any process can do to windows it finds: post WM_INITDIALOG with a value of
                // its choice, and send WM_NCCREATE, whose CREATESTRUCTW the system hands over
                // with the pointer the sender chose.
                PostMessageW(Dialog(), WM_INITDIALOG, 0, 0x10);
                const HWND grid = FindWindowExW(Dialog(), nullptr, L"KanpyonSelGrid", nullptr);
                sender = std::thread([grid] {
                  CREATESTRUCTW forged{};
                  forged.lpCreateParams = reinterpret_cast<void*>(0x10);
                  SendMessageW(grid, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&forged));
                });
              },
              [&] {
                Click(text::ChosenFilesRadio);
                Click(text::LnkCheck);
                Type(L"txt");
              },
              [&] { Command(IDOK); }};
  EXPECT_EQ(f.Show(), mrOk);
  sender.join();
  EXPECT_FALSE(f.display.AllFiles);
  EXPECT_FALSE(f.display.LnkFiles);
  EXPECT_EQ(f.display.Extensions[1], "TXT");
  EXPECT_EQ(f.display.ExtensionCount, 1);
}

void PostDestroyMessages(HWND window) {
  PostMessageW(window, WM_DESTROY, 0, 0);
  PostMessageW(window, WM_NCDESTROY, 0, 0);
}

// Any process may post the messages of a window's destruction; a window is destroyed only by
// DestroyWindow, and the dialog and its grid, whose procedures are the program's, go on working.
// (The system's own buttons and edit controls let go of their state at any WM_NCDESTROY.)
TEST(SettingsDialogWin32Test, PostedDestroyMessagesLeaveTheDialogAndItsGridWorking) {
  Fixture f;
  HWND shown = nullptr;
  HWND afterwards = nullptr;
  Steps steps{[&] {
                shown = Dialog();
                PostDestroyMessages(shown);
                PostDestroyMessages(FindWindowExW(shown, nullptr, L"KanpyonSelGrid", nullptr));
              },
              [&] {
                afterwards = f.platform.OpenDialog();
                Click(text::ChosenFilesRadio);
                Click(text::LnkCheck);
                Type(L"txt");
                SendMessageW(Editor(), WM_KEYDOWN, VK_DOWN, 0);
                Type(L"doc");
              },
              [&] { SendMessageW(shown, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }};
  EXPECT_EQ(f.Show(), mrOk);
  EXPECT_EQ(afterwards, shown) << "the dialog is still the one open";
  EXPECT_EQ(Dialog(), nullptr) << "the dialog has gone";
  EXPECT_EQ(f.platform.OpenDialog(), nullptr);
  EXPECT_FALSE(f.display.AllFiles);
  EXPECT_FALSE(f.display.LnkFiles);
  EXPECT_EQ(f.display.Extensions[1], "TXT");
  EXPECT_EQ(f.display.Extensions[2], "DOC");
  EXPECT_EQ(f.display.ExtensionCount, 2);
}

TEST(SettingsDialogWin32Test, TypedJapaneseReachesTheFormInCodePage932) {
  Fixture f;
  f.display.AllFiles = false;
  // 表 ends in the byte of a backslash; ヂ ends in 'a', which upper-casing turns into ア's 'A'.
  Steps steps{[&] { Type(L"\u8868\u30C2x"); }, [&] { Command(IDOK); }};
  EXPECT_EQ(f.Show(), mrOk);
  EXPECT_EQ(f.display.Extensions[1], "\x95\x5C\x83\x41X");
}

TEST(SettingsDialogWin32Test, TypingAfterTheWheelScrolledTheCurrentRowAwayStillEditsIt) {
  Fixture f;
  f.display.AllFiles = false;
  bool editor_focused = false;
  LONG editor_top = -1;
  Steps steps{[&] {
                SetFocus(Editor());
                HWND grid = GetParent(Editor());
                SendMessageW(grid, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-3 * WHEEL_DELTA)), 0);
              },
              [&] {
                editor_focused = GetFocus() == Editor();
                PostMessageW(GetFocus(), WM_CHAR, L'q', 0);
              },
              [&] {
                // The typing brought the row back into view.
                RECT editor{};
                GetWindowRect(Editor(), &editor);
                MapWindowPoints(nullptr, GetParent(Editor()), reinterpret_cast<POINT*>(&editor), 2);
                editor_top = editor.top;
                Command(IDOK);
              }};
  EXPECT_EQ(f.Show(), mrOk);
  EXPECT_TRUE(editor_focused);
  EXPECT_GT(editor_top, 0);
  EXPECT_EQ(f.display.Extensions[1], "Q");
}

TEST(SettingsDialogWin32Test, ARefusedRowShowsTheErrorBoxAndBecomesTheCurrentCell) {
  Fixture f;
  f.display.AllFiles = false;
  f.display.Extensions[1] = "TXT";
  f.display.Extensions[2] = "DOC";
  f.display.Extensions[3] = "exe";
  const DisplaySettings before = f.display;
  std::wstring error;
  HWND error_owner = nullptr;
  HWND dialog = nullptr;
  std::wstring editor_text;
  bool editor_focused = false;
  int form_row = 0;
  Steps steps{[&] {
                // As a click on 更新 leaves it: the focus on the button.
                SetFocus(Control(text::Confirm));
                Command(IDOK);  // blocks in the error box while the next steps run
              },
              [&] {
                dialog = Dialog();
                HWND box = ErrorBox();
                error = ErrorText(box);
                error_owner = GetWindow(box, GW_OWNER);
                PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
              },
              [&] {
                editor_text = TextOf(Editor());
                editor_focused = GetFocus() == Editor();
                form_row = f.form.ExtensionGrid.Row;
              },
              [&] { SendMessageW(Dialog(), WM_CLOSE, 0, 0); }};
  EXPECT_EQ(f.Show(), mrCancel);
  EXPECT_EQ(error, Wide(std::string("[EXE") + text::ReservedExtension + "\r\n" + text::UseCheckBoxes));
  EXPECT_EQ(error_owner, dialog);
  EXPECT_NE(dialog, nullptr);
  EXPECT_EQ(form_row, 3);
  EXPECT_EQ(editor_text, L"exe");
  EXPECT_TRUE(editor_focused);
  EXPECT_EQ(f.display, before);
}

}  // namespace
}  // namespace kanpyon::win32

namespace kanpyon::win32 {
namespace {

RECT ScreenRectOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

TEST(SettingsDialogWin32Test, MovedToAMonitorOfAnotherScaleItTakesTheSuggestedPlaceAndRescales) {
  // What Windows sends a Per-Monitor v2 dialog dragged onto a 150 % monitor.
  Fixture f;
  RECT before_button{};
  RECT after_button{};
  RECT after_dialog{};
  LOGFONTW before_font{};
  LOGFONTW after_font{};
  const RECT suggested{300, 200, 300 + 420, 200 + 390};
  Steps steps{[&] {
                before_button = ScreenRectOf(Control(text::Confirm));
                GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Control(text::Confirm), WM_GETFONT, 0, 0)),
                           sizeof before_font, &before_font);
                SendMessageW(Dialog(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
              },
              [&] {
                after_button = ScreenRectOf(Control(text::Confirm));
                after_dialog = ScreenRectOf(Dialog());
                GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Control(text::Confirm), WM_GETFONT, 0, 0)),
                           sizeof after_font, &after_font);
                Command(IDCANCEL);
              }};
  EXPECT_EQ(f.Show(), mrCancel);
  EXPECT_EQ(after_dialog.left, suggested.left);
  EXPECT_EQ(after_dialog.top, suggested.top);
  EXPECT_EQ(after_dialog.right - after_dialog.left, suggested.right - suggested.left);
  // 73 x 25 pixels at 96 dpi: 110 x 38 at 144, the font half as high again.
  const int width_before = before_button.right - before_button.left;
  const int width_after = after_button.right - after_button.left;
  EXPECT_EQ(width_before, 73);
  EXPECT_NEAR(width_after, 110, 1);
  EXPECT_NEAR(after_button.bottom - after_button.top, 38, 1);
  EXPECT_NEAR(std::abs(after_font.lfHeight), std::abs(before_font.lfHeight) * 3 / 2, 1);
}

}  // namespace
}  // namespace kanpyon::win32
