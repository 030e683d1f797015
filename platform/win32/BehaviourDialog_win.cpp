#include "platform/win32/BehaviourDialog_win.h"

#include <commctrl.h>

#include <array>
#include <optional>

#include "platform/win32/DialogFont_win.h"
#include "platform/win32/Handle.h"
#include "platform/win32/ModalDialog_win.h"
#include "platform/win32/Monitor_win.h"
#include "platform/win32/Text.h"
#include "settings/BehaviourDialog.h"
#include "settings/BehaviourLayout.h"
#include "settings/DisplaySettingsDialog.h"

namespace kanpyon::win32 {
namespace {

using C = BehaviourControl;

constexpr int FirstControlId = 100;
constexpr std::size_t ControlCount = static_cast<std::size_t>(C::Cancel) + 1;

int ControlId(C control) {
  if (control == C::Ok) return IDOK;
  if (control == C::Cancel) return IDCANCEL;
  return FirstControlId + static_cast<int>(control);
}

RECT ToRect(const TRect& bounds) {
  return {bounds.left, bounds.top, bounds.left + bounds.width, bounds.top + bounds.height};
}

// The keys a hotkey control marks as extended: without the mark it names them by the number
// pad's keys ("Num 7" for Home).
bool IsExtendedKey(UINT key) {
  return (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_INSERT || key == VK_DELETE;
}

// A hotkey control's value (HKM_GETHOTKEY: the key in the low byte, HOTKEYF_* above it) and the
// combination as the program keeps it.
platform::HotKey FromControl(WORD value) {
  const BYTE modifiers = HIBYTE(value);
  platform::HotKey hotKey{0, LOBYTE(value)};
  if (modifiers & HOTKEYF_CONTROL) hotKey.modifiers |= platform::hotkey::Control;
  if (modifiers & HOTKEYF_ALT) hotKey.modifiers |= platform::hotkey::Alt;
  if (modifiers & HOTKEYF_SHIFT) hotKey.modifiers |= platform::hotkey::Shift;
  return hotKey;
}

WORD ToControl(const std::optional<platform::HotKey>& hotKey) {
  if (!hotKey) return 0;
  BYTE modifiers = 0;
  if (hotKey->modifiers & platform::hotkey::Control) modifiers |= HOTKEYF_CONTROL;
  if (hotKey->modifiers & platform::hotkey::Alt) modifiers |= HOTKEYF_ALT;
  if (hotKey->modifiers & platform::hotkey::Shift) modifiers |= HOTKEYF_SHIFT;
  if (IsExtendedKey(hotKey->key)) modifiers |= HOTKEYF_EXT;
  return MAKEWORD(static_cast<BYTE>(hotKey->key), modifiers);
}

std::optional<BehaviourHotKey> HotKeyOf(C control) {
  if (control == C::MenuHotKey || control == C::MenuHotKeyNone) return BehaviourHotKey::Menu;
  if (control == C::SearchHotKey || control == C::SearchHotKeyNone) return BehaviourHotKey::Search;
  return std::nullopt;
}

std::optional<BehaviourCheck> CheckOf(C control) {
  if (control == C::StartWithWindows) return BehaviourCheck::StartWithWindows;
  if (control == C::WatchFolders) return BehaviourCheck::WatchFolders;
  return std::nullopt;
}

class BehaviourDialogView final : public ModalDialog {
 public:
  BehaviourDialogView(BehaviourDialog& model, Looks& looks, std::vector<HWND>& open)
      : ModalDialog(looks, open), model_(model) {}

  int Run(HWND owner) {
    RunModal(owner);
    return model_.ModalResult;
  }

 private:
  void Close() override {
    model_.ClickCancel();
    Sync();
  }

  // The stored layout is for 96 dpi; it grows with the font at the dpi of the dialog's monitor.
  void Build() override {
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_HOTKEY_CLASS};
    InitCommonControlsEx(&classes);
    dpi_ = WindowDpi(DialogWindow());
    const BehaviourFormLayout layout = ScaledBehaviourLayout(dpi_);
    SetWindowTextW(DialogWindow(), Wide(layout.caption).c_str());
    font_ = CreateDialogFont(Wide(layout.fontName), layout.fontHeight);
    PlaceInMiddle(layout.clientWidth, layout.clientHeight);
    // Made in tab order: the dialog manager tabs through children in creation order.
    for (const BehaviourControlLayout& control : BehaviourControls()) Create(control);
    TakeOverDialogScaling(DialogWindow());
  }

  void Create(const BehaviourControlLayout& control) {
    const RECT bounds = ToRect(ScaledBehaviourBounds(control.control, dpi_));
    const wchar_t* windowClass = L"BUTTON";
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD exStyle = 0;
    switch (control.kind) {
      case BehaviourControlKind::Label:
        windowClass = L"STATIC";
        style |= SS_LEFT | SS_NOPREFIX;
        break;
      case BehaviourControlKind::HotKey:
        windowClass = HOTKEY_CLASSW;
        style |= WS_TABSTOP;
        exStyle = WS_EX_CLIENTEDGE;
        break;
      case BehaviourControlKind::Button:
        style |= WS_TABSTOP | (control.control == C::Ok ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        break;
      case BehaviourControlKind::CheckBox:
        // Not automatic: the model decides what is checked.
        style |= WS_TABSTOP | BS_CHECKBOX;
        break;
    }
    HWND window = CreateWindowExW(exStyle, windowClass, Wide(control.caption).c_str(), style, bounds.left, bounds.top,
                                  bounds.right - bounds.left, bounds.bottom - bounds.top, DialogWindow(),
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(control.control))),
                                  GetModuleHandleW(nullptr), nullptr);
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    windows_[static_cast<std::size_t>(control.control)] = window;
  }

  // Moved to a monitor of another scale: the font and the controls at the new dpi, in the
  // rectangle Windows suggests.
  void Rescale(int dpi, const RECT& suggested) override {
    dpi_ = dpi;
    const BehaviourFormLayout layout = ScaledBehaviourLayout(dpi_);
    const FontHandle previous = std::move(font_);  // the controls let go of it first
    font_ = CreateDialogFont(Wide(layout.fontName), layout.fontHeight);
    for (const BehaviourControlLayout& control : BehaviourControls()) {
      MoveControl(Window(control.control), ToRect(ScaledBehaviourBounds(control.control, dpi_)), font_.Get());
    }
    TakeSuggested(suggested);
  }

  HWND Window(C control) const { return windows_[static_cast<std::size_t>(control)]; }

  void Command(int id, int code) override {
    if (id == IDOK) {
      TakeEmptiedFields();
      model_.ClickOK();
    } else if (id == IDCANCEL) {
      model_.ClickCancel();
    } else {
      const auto control = static_cast<C>(id - FirstControlId);
      const auto hotKey = HotKeyOf(control);
      if (hotKey && code == EN_CHANGE && !rendering_) {
        if (!HotKeyTyped(*hotKey, Window(control))) return;
      } else if (hotKey && code == BN_CLICKED) {
        model_.ClearHotKey(*hotKey);
      } else if (const auto check = CheckOf(control); check && code == BN_CLICKED) {
        model_.SetCheck(*check, !model_.Checked(*check));
      } else {
        return;
      }
    }
    Sync();
  }

  // What the hotkey control holds after a key: a whole combination goes to the model, an empty
  // control clears the hotkey; modifiers held without a key yet are left to the control.
  bool HotKeyTyped(BehaviourHotKey which, HWND control) {
    const auto value = static_cast<WORD>(SendMessageW(control, HKM_GETHOTKEY, 0, 0));
    if (LOBYTE(value) == 0 && HIBYTE(value) != 0) return false;
    if (value == 0) {
      model_.ClearHotKey(which);
    } else {
      model_.EnterHotKey(which, FromControl(value));
    }
    return true;
  }

  // Space, Delete and Backspace empty a hotkey control without telling its dialog: an empty
  // field counts as none all the same.
  void TakeEmptiedFields() {
    for (const C control : {C::MenuHotKey, C::SearchHotKey}) {
      const auto value = static_cast<WORD>(SendMessageW(Window(control), HKM_GETHOTKEY, 0, 0));
      if (value == 0 && Shown(control) != 0) model_.ClearHotKey(*HotKeyOf(control));
    }
  }

  WORD& Shown(C control) { return shown_[control == C::MenuHotKey ? 0 : 1]; }

  void Render() override {
    rendering_ = true;
    for (const C control : {C::MenuHotKey, C::SearchHotKey}) {
      Shown(control) = ToControl(model_.HotKeyOf(*HotKeyOf(control)));
      if (static_cast<WORD>(SendMessageW(Window(control), HKM_GETHOTKEY, 0, 0)) != Shown(control)) {
        SendMessageW(Window(control), HKM_SETHOTKEY, Shown(control), 0);
      }
    }
    for (const C control : {C::StartWithWindows, C::WatchFolders}) {
      SendMessageW(Window(control), BM_SETCHECK, model_.Checked(*CheckOf(control)) ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    rendering_ = false;
  }

  void Sync() {
    Render();
    if (model_.ModalResult != mrNone) EndDialog(DialogWindow(), model_.ModalResult);
  }

  BehaviourDialog& model_;
  int dpi_ = 0;
  FontHandle font_;
  std::array<HWND, ControlCount> windows_{};
  bool rendering_ = false;  // the controls are being set from the model, not by the user
  std::array<WORD, 2> shown_{};  // what the two hotkey controls were last set to
};

}  // namespace

int RunBehaviourDialog(BehaviourDialog& model, HWND owner, Looks& looks, std::vector<HWND>& open) {
  BehaviourDialogView dialog(model, looks, open);
  return dialog.Run(owner);
}

}  // namespace kanpyon::win32
