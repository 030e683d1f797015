#include "platform/win32/ModalDialog_win.h"

#include <algorithm>

#include "ui/Errors.h"

namespace kanpyon::win32 {

namespace {

// The dialog manager needs a template; the controls are made in pixels at WM_INITDIALOG.
struct alignas(4) EmptyTemplate {
  DLGTEMPLATE header{0, 0, 0, 0, 0, 0, 0};
  WORD menu = 0;
  WORD windowClass = 0;
  WORD title = 0;
};

}  // namespace

void ModalDialog::RunModal(HWND owner) {
  EmptyTemplate dialog_template;
  dialog_template.header.style = Style;
  dialog_template.header.dwExtendedStyle = ExStyle;
  const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &dialog_template.header, owner,
                                                 &ModalDialog::DialogProc, reinterpret_cast<LPARAM>(this));
  // The window is gone once the call has returned: that, not a WM_DESTROY anybody may post,
  // ends its being open.
  std::erase(open_, dialog_);
  if (failure_) std::rethrow_exception(failure_);
  if (result == -1) throw SystemRefused("DialogBoxIndirectParamW");
}

INT_PTR CALLBACK ModalDialog::DialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  // Taken once: WM_INITDIALOG carries a plain value anybody may post.
  if (message == WM_INITDIALOG && GetWindowLongPtrW(dialog, DWLP_USER) == 0) {
    SetWindowLongPtrW(dialog, DWLP_USER, lparam);
  }
  auto* self = reinterpret_cast<ModalDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (!self) return FALSE;
  try {
    return self->Dispatch(dialog, message, wparam, lparam);
  } catch (...) {
    self->Fail(std::current_exception());
    return TRUE;
  }
}

INT_PTR ModalDialog::Dispatch(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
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
      Close();
      return TRUE;
    case WM_DPICHANGED:
      Rescale(HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
      return TRUE;
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE:
      if (looks_.SettingsChanged(message, wparam, lparam)) ApplyLook();
      return FALSE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
      return Colour(message, reinterpret_cast<HDC>(wparam));
    default:
      return FALSE;
  }
}

void ModalDialog::PlaceInMiddle(int clientWidth, int clientHeight) {
  RECT frame{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&frame, Style, FALSE, ExStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  SetWindowPos(dialog_, HWND_TOPMOST, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, SWP_NOACTIVATE);
}

void ModalDialog::MoveControl(HWND control, const RECT& bounds, HFONT font) {
  SetWindowPos(control, nullptr, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void ModalDialog::TakeSuggested(const RECT& suggested) {
  SetWindowPos(dialog_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ModalDialog::ApplyLook() {
  look_ = looks_.Current();
  colours_ = ColoursOf(look_);
  face_.Reset(CreateSolidBrush(colours_.face));
  field_.Reset(CreateSolidBrush(colours_.window));
  ApplyDialogLook(dialog_, look_);
  LookApplied();
}

INT_PTR ModalDialog::Colour(UINT message, HDC dc) const {
  if (look_ != platform::Look::Dark || !face_ || !field_) return FALSE;
  const bool field = message == WM_CTLCOLOREDIT;
  SetTextColor(dc, field ? colours_.windowText : colours_.faceText);
  SetBkColor(dc, field ? colours_.window : colours_.face);
  return reinterpret_cast<INT_PTR>(field ? field_.Get() : face_.Get());
}

void ModalDialog::Fail(std::exception_ptr failure) {
  if (!failure_) failure_ = failure;
  EndDialog(dialog_, 0);
}

}  // namespace kanpyon::win32
