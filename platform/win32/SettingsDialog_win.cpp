#include "platform/win32/SettingsDialog_win.h"

#include <array>
#include <exception>
#include <optional>
#include <vector>

#include "platform/win32/DarkMode_win.h"
#include "platform/win32/DialogFont_win.h"
#include "platform/win32/Handle.h"
#include "platform/win32/Monitor_win.h"
#include "platform/win32/SelGrid_win.h"
#include "platform/win32/Text.h"
#include "settings/DisplaySettingsDialog.h"
#include "settings/DisplaySettingsLayout.h"
#include "ui/Errors.h"

namespace kanpyon::win32 {
namespace {

constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD DialogExStyle = WS_EX_TOPMOST | WS_EX_CONTROLPARENT;
constexpr int FirstControlId = 100;
constexpr std::size_t ControlCount = static_cast<std::size_t>(TDialogControl::DesktopCheck) + 1;

// The dialog manager needs a template; the controls are made in pixels at WM_INITDIALOG.
struct alignas(4) EmptyTemplate {
  DLGTEMPLATE header{DialogStyle, DialogExStyle, 0, 0, 0, 0, 0};
  WORD menu = 0;
  WORD windowClass = 0;
  WORD title = 0;
};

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

class SettingsDialog {
 public:
  SettingsDialog(DisplaySettingsDialog& form, Looks& looks, std::vector<HWND>& open) : form_(form), looks_(looks), open_(open) {}

  int Run(HWND owner) {
    const EmptyTemplate dialog_template;
    const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &dialog_template.header, owner,
                                                   &SettingsDialog::DialogProc, reinterpret_cast<LPARAM>(this));
    // The window is gone once the call has returned: that, not a WM_DESTROY anybody may post,
    // ends its being open.
    std::erase(open_, dialog_);
    if (failure_) std::rethrow_exception(failure_);
    if (result == -1) throw SystemRefused("DialogBoxIndirectParamW");
    return form_.ModalResult;
  }

 private:
  static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    // Taken once: WM_INITDIALOG carries a plain value anybody may post.
    if (message == WM_INITDIALOG && GetWindowLongPtrW(dialog, DWLP_USER) == 0) {
      SetWindowLongPtrW(dialog, DWLP_USER, lparam);
    }
    auto* self = reinterpret_cast<SettingsDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (!self) return FALSE;
    try {
      return self->Handle(dialog, message, wparam, lparam);
    } catch (...) {
      self->Fail(std::current_exception());
      return TRUE;
    }
  }

  INT_PTR Handle(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
      case WM_INITDIALOG:
        if (dialog_) return FALSE;  // not the dialog's own
        dialog_ = dialog;
        open_.push_back(dialog_);
        Build();
        ApplyLook();
        Render();
        SetFocus(GetNextDlgTabItem(dialog_, nullptr, FALSE));
        return FALSE;  // the focus is set
      case WM_COMMAND:
        Command(LOWORD(wparam), HIWORD(wparam));
        return TRUE;
      case WM_CLOSE:
        form_.Close();
        Sync();
        return TRUE;
      case WM_DPICHANGED:
        // https://learn.microsoft.com/windows/win32/hidpi/wm-dpichanged
        Rescale(HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
        return TRUE;
      case WM_SETTINGCHANGE:
      case WM_SYSCOLORCHANGE:
        if (looks_.SettingsChanged(message, wparam, lparam)) ApplyLook();
        return FALSE;
      case WM_CTLCOLORDLG:
      case WM_CTLCOLORSTATIC:
      case WM_CTLCOLORBTN:
        return Colour(reinterpret_cast<HDC>(wparam));
      default:
        return FALSE;
    }
  }

  void Build() {
    // The stored layout is for 96 dpi; it grows with the font at the dpi of the dialog's monitor.
    dpi_ = WindowDpi(dialog_);
    layout_ = ScaledDialogLayout(dpi_);
    const TFormLayout& layout = layout_;
    SetWindowTextW(dialog_, Wide(layout.caption).c_str());
    font_ = CreateDialogFont(Wide(layout.fontName), layout.fontHeight);

    RECT frame{0, 0, layout.clientWidth, layout.clientHeight};
    AdjustWindowRectEx(&frame, DialogStyle, FALSE, DialogExStyle);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(dialog_, HWND_TOPMOST, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, SWP_NOACTIVATE);

    // Made in tab order: the dialog manager tabs through children in creation order.
    for (const TControlLayout& control : DialogControls()) Create(control);
    TakeOverDialogScaling(dialog_);
  }

  // Moved to a monitor of another scale: the layout, the font and the controls at the new dpi,
  // in the rectangle Windows suggests.
  void Rescale(int dpi, const RECT& suggested) {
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
      const HWND window = Window(control.control);
      if (!window) continue;
      SetWindowPos(window, nullptr, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), TRUE);
    }
    SetWindowPos(dialog_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }

  void Create(const TControlLayout& control) {
    const RECT bounds = ToRect(ScaledFormBounds(control.control, dpi_));
    DWORD style = WS_CHILD | WS_VISIBLE;
    switch (control.kind) {
      case TControlKind::Panel:
        return;  // a panel without bevel only groups its children
      case TControlKind::Grid:
        grid_.Create(dialog_, bounds, font_.Get(), layout_.gridColumnWidth, layout_.gridRowHeight,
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
                                  bounds.right - bounds.left, bounds.bottom - bounds.top, dialog_,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(control.control))),
                                  GetModuleHandleW(nullptr), nullptr);
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    windows_[static_cast<std::size_t>(control.control)] = window;
  }

  // The look Windows' colour settings give, on the title bar, the controls and the grid.
  void ApplyLook() {
    look_ = looks_.Current();
    colours_ = ColoursOf(look_);
    face_.Reset(CreateSolidBrush(colours_.face));
    ApplyDialogLook(dialog_, look_);
    grid_.SetColours(colours_);
  }

  // The dialog's own colours for its face and the text of its buttons, boxes and labels; the
  // system's default in the light look.
  INT_PTR Colour(HDC dc) const {
    if (look_ != platform::Look::Dark || !face_) return FALSE;
    SetTextColor(dc, colours_.faceText);
    SetBkColor(dc, colours_.face);
    return reinterpret_cast<INT_PTR>(face_.Get());
  }

  HWND Window(TDialogControl control) const { return windows_[static_cast<std::size_t>(control)]; }

  void Command(int id, int code) {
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

  void Render() {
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
    if (form_.ModalResult != mrNone) EndDialog(dialog_, form_.ModalResult);
  }

  void Fail(std::exception_ptr failure) {
    if (!failure_) failure_ = failure;
    EndDialog(dialog_, 0);
  }

  DisplaySettingsDialog& form_;
  Looks& looks_;
  std::vector<HWND>& open_;
  HWND dialog_ = nullptr;
  int dpi_ = 0;
  TFormLayout layout_{};
  FontHandle font_;
  platform::Look look_ = platform::Look::Light;
  DialogColours colours_{};
  BrushHandle face_;
  SelGridView grid_;
  std::array<HWND, ControlCount> windows_{};
  std::exception_ptr failure_;
};

}  // namespace

int RunSettingsDialog(DisplaySettingsDialog& form, HWND owner, Looks& looks, std::vector<HWND>& open) {
  SettingsDialog dialog(form, looks, open);
  return dialog.Run(owner);
}

}  // namespace kanpyon::win32
