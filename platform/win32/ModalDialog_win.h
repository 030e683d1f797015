// What the program's dialogs share: a modal dialog made from an empty template and laid out in
// pixels by its own class, topmost in the middle of the screen; the look Windows' colour settings
// give, applied again when they change; what a handler throws ending the dialog and thrown again
// by RunModal; and its place in the platform's list of the dialogs open, innermost last, which
// own the boxes opened meanwhile. The dialog manager's modal loop dispatches every message of the
// thread, so the tray icon and its menu keep working while a dialog is open.
#pragma once

#include <windows.h>

#include <exception>
#include <vector>

#include "platform/Look.h"
#include "platform/win32/DarkMode_win.h"
#include "platform/win32/Handle.h"

namespace kanpyon::win32 {

class ModalDialog {
 public:
  ModalDialog(const ModalDialog&) = delete;
  ModalDialog& operator=(const ModalDialog&) = delete;

 protected:
  static constexpr DWORD Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  static constexpr DWORD ExStyle = WS_EX_TOPMOST | WS_EX_CONTROLPARENT;

  // The look in force and the dialogs open are the platform's; both outlive the dialog.
  ModalDialog(Looks& looks, std::vector<HWND>& open) : looks_(looks), open_(open) {}
  virtual ~ModalDialog() = default;

  // Shows the dialog owned by owner until it ends. An exception from a handler ends it and is
  // thrown from here.
  void RunModal(HWND owner);
  // The dialog's own parts, in the order the base calls them. At WM_INITDIALOG, once the window
  // is known (DialogWindow()): Build makes the controls, the look is applied, Render shows the
  // state, and the focus goes to the first control of the tab order.
  virtual void Build() = 0;
  virtual void Render() = 0;
  // WM_COMMAND: a control's notification (Enter and Esc come as IDOK and IDCANCEL).
  virtual void Command(int id, int code) = 0;
  // WM_CLOSE: the close box.
  virtual void Close() = 0;
  // WM_DPICHANGED: moved to a monitor of another scale, to the rectangle Windows suggests.
  // https://learn.microsoft.com/windows/win32/hidpi/wm-dpichanged
  virtual void Rescale(int dpi, const RECT& suggested) = 0;
  // After the look has been applied to the title bar and the controls.
  virtual void LookApplied() {}

  HWND DialogWindow() const { return dialog_; }
  // The frame around a client area of that size, in the middle of the screen, topmost.
  void PlaceInMiddle(int clientWidth, int clientHeight);
  // For a rescale: a control to its new place, in its new font; the frame to the rectangle
  // Windows suggests.
  static void MoveControl(HWND control, const RECT& bounds, HFONT font);
  void TakeSuggested(const RECT& suggested);
  // Reads the look in force and applies it.
  void ApplyLook();
  const DialogColours& Colours() const { return colours_; }
  void Fail(std::exception_ptr failure);

 private:
  static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
  INT_PTR Dispatch(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
  // The dialog's own colours for its face, its labels and its edit fields in the dark look; the
  // system's in the others.
  INT_PTR Colour(UINT message, HDC dc) const;

  Looks& looks_;
  std::vector<HWND>& open_;
  HWND dialog_ = nullptr;
  platform::Look look_ = platform::Look::Light;
  DialogColours colours_{};
  BrushHandle face_;
  BrushHandle field_;
  std::exception_ptr failure_;
};

}  // namespace kanpyon::win32
