#include "platform/win32/SettingsDialog_win.h"

#include <array>
#include <exception>
#include <optional>
#include <vector>

#include "platform/win32/DarkMode_win.h"
#include "platform/win32/DialogFont_win.h"
#include "platform/win32/Handle.h"
#include "platform/win32/ModalDialog_win.h"
#include "platform/win32/Monitor_win.h"
#include "platform/win32/SelGrid_win.h"
#include "platform/win32/Text.h"
#include "settings/DisplaySettingsDialog.h"
#include "settings/DisplaySettingsLayout.h"

namespace kanpyon::win32 {
namespace {

constexpr int FirstControlId = 100;
constexpr std::size_t ControlCount = static_cast<std::size_t>(TDialogControl::DesktopCheck) + 1;

int ControlId(TDialogControl control) {
  if (control == TDialogControl::ConfirmButton) return IDOK;
  if (control == TDialogControl::BackButton) return IDCANCEL;
  return FirstControlId + static_cast<int>(control);
}

std::optional<TDialogRadio> RadioOf(TDialogControl control) {
  if (control == TDialogControl::AllFilesRadio) return TDialogRadio::AllFiles;
  if (control == TDialogControl::ChosenFilesRadio) return TDialogRadio::ChosenFiles;
  return std::nullopt;
}

std::optional<TDialogCheck> CheckOf(TDialogControl control) {
  switch (control) {
    case TDialogControl::ExeCheck: return TDialogCheck::Exe;
    case TDialogControl::LnkCheck: return TDialogCheck::Lnk;
    case TDialogControl::UrlCheck: return TDialogCheck::Url;
    case TDialogControl::NoExtensionCheck: return TDialogCheck::NoExtension;
    case TDialogControl::FavoritesCheck: return TDialogCheck::Favorites;
    case TDialogControl::DesktopCheck: return TDialogCheck::Desktop;
    default: return std::nullopt;
  }
}

RECT ToRect(const TRect& bounds) {
  return {bounds.left, bounds.top, bounds.left + bounds.width, bounds.top + bounds.height};
}

class SettingsDialog final : public ModalDialog {
 public:
  SettingsDialog(DisplaySettingsDialog& form, Looks& looks, std::vector<HWND>& open)
      : ModalDialog(looks, open), form_(form) {}

  int Run(HWND owner) {
    RunModal(owner);
    return form_.ModalResult;
  }

 private:
  void Close() override {
    form_.Close();
    Sync();
  }

  void Build() override {
    // The stored layout is for 96 dpi; it grows with the font at the dpi of the dialog's monitor.
    dpi_ = WindowDpi(DialogWindow());
    layout_ = ScaledDialogLayout(dpi_);
    const TFormLayout& layout = layout_;
    SetWindowTextW(DialogWindow(), Wide(layout.caption).c_str());
    font_ = CreateDialogFont(Wide(layout.fontName), layout.fontHeight);
    PlaceInMiddle(layout.clientWidth, layout.clientHeight);

    // Made in tab order: the dialog manager tabs through children in creation order.
    for (const TControlLayout& control : DialogControls()) Create(control);
    TakeOverDialogScaling(DialogWindow());
  }

  // Moved to a monitor of another scale: the layout, the font and the controls at the new dpi,
  // in the rectangle Windows suggests.
  void Rescale(int dpi, const RECT& suggested) override {
    dpi_ = dpi;
    layout_ = ScaledDialogLayout(dpi_);
    const FontHandle previous = std::move(font_);  // the controls let go of it first
    font_ = CreateDialogFont(Wide(layout_.fontName), layout_.fontHeight);
    for (const TControlLayout& control : DialogControls()) {
      const RECT bounds = ToRect(ScaledFormBounds(control.control, dpi_));
      if (control.kind == TControlKind::Grid) {
        grid_.Place(bounds, font_.Get(), layout_.gridColumnWidth, layout_.gridRowHeight);
        continue;
      }
      if (const HWND window = Window(control.control)) MoveControl(window, bounds, font_.Get());
    }
    TakeSuggested(suggested);
  }

  void Create(const TControlLayout& control) {
    const RECT bounds = ToRect(ScaledFormBounds(control.control, dpi_));
    DWORD style = WS_CHILD | WS_VISIBLE;
    switch (control.kind) {
      case TControlKind::Panel:
        return;  // a panel without bevel only groups its children
      case TControlKind::Grid:
        grid_.Create(DialogWindow(), bounds, font_.Get(), layout_.gridColumnWidth, layout_.gridRowHeight,
                     {[this](int row, const std::string& text) { Act([&] { form_.SetCell(row, text); }); },
                      [this](int row) { Act([&] { form_.SelectRow(row); }); },
                      [this](std::exception_ptr failure) { Fail(failure); }});
        return;
      case TControlKind::Button:
        style |= WS_TABSTOP | (control.control == TDialogControl::ConfirmButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        break;
      case TControlKind::GroupBox:
        style |= BS_GROUPBOX | WS_GROUP;
        break;
      case TControlKind::RadioButton:
        // Not automatic: the form decides what is checked.
        style |= BS_RADIOBUTTON | (control.control == TDialogControl::AllFilesRadio ? WS_GROUP : 0);
        break;
      case TControlKind::CheckBox:
        style |= BS_CHECKBOX | WS_TABSTOP |
                 (control.control == TDialogControl::ExeCheck || control.control == TDialogControl::FavoritesCheck ? WS_GROUP
                                                                                                           : 0);
        break;
    }
    HWND window = CreateWindowExW(0, L"BUTTON", Wide(control.caption).c_str(), style, bounds.left, bounds.top,
                                  bounds.right - bounds.left, bounds.bottom - bounds.top, DialogWindow(),
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(control.control))),
                                  GetModuleHandleW(nullptr), nullptr);
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    windows_[static_cast<std::size_t>(control.control)] = window;
  }

  // The grid paints itself in the look's colours.
  void LookApplied() override { grid_.SetColours(Colours()); }

  HWND Window(TDialogControl control) const { return windows_[static_cast<std::size_t>(control)]; }

  void Command(int id, int code) override {
    if (id == IDOK) {
      form_.ClickOK();
      Sync();
      // A refused row is now the current cell: put the user there.
      if (form_.ModalResult == mrNone) grid_.FocusEditor();
      return;
    }
    if (id == IDCANCEL) {
      form_.ClickCancel();
      Sync();
      return;
    }
    if (code != BN_CLICKED) return;
    const auto control = static_cast<TDialogControl>(id - FirstControlId);
    if (const auto radio = RadioOf(control)) {
      form_.ClickRadio(*radio);
    } else if (const auto check = CheckOf(control)) {
      form_.SetCheck(*check, !form_.Check(*check).Checked);
    }
    Sync();
  }

  template <typename Action>
  void Act(Action action) {
    try {
      action();
      Sync();
    } catch (...) {
      Fail(std::current_exception());
    }
  }

  void Render() override {
    for (const TDialogControl control : {TDialogControl::AllFilesRadio, TDialogControl::ChosenFilesRadio}) {
      const bool checked = form_.Radio(*RadioOf(control)).Checked;
      HWND window = Window(control);
      SendMessageW(window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
      // As in a radio group: Tab reaches the checked button only.
      const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
      SetWindowLongPtrW(window, GWL_STYLE, checked ? style | WS_TABSTOP : style & ~static_cast<LONG_PTR>(WS_TABSTOP));
    }
    for (const TDialogControl control : {TDialogControl::ExeCheck, TDialogControl::LnkCheck, TDialogControl::UrlCheck,
                                         TDialogControl::NoExtensionCheck, TDialogControl::FavoritesCheck, TDialogControl::DesktopCheck}) {
      const TCheckBox& box = form_.Check(*CheckOf(control));
      SendMessageW(Window(control), BM_SETCHECK, box.Checked ? BST_CHECKED : BST_UNCHECKED, 0);
      EnableWindow(Window(control), box.Enabled);
    }
    grid_.Render(form_.ExtensionGrid);
  }

  void Sync() {
    Render();
    if (form_.ModalResult != mrNone) EndDialog(DialogWindow(), form_.ModalResult);
  }

  DisplaySettingsDialog& form_;
  int dpi_ = 0;
  TFormLayout layout_{};
  FontHandle font_;
  SelGridView grid_;
  std::array<HWND, ControlCount> windows_{};
};

}  // namespace

int RunSettingsDialog(DisplaySettingsDialog& form, HWND owner, Looks& looks, std::vector<HWND>& open) {
  SettingsDialog dialog(form, looks, open);
  return dialog.Run(owner);
}

}  // namespace kanpyon::win32
