// The settings dialogs, their error box and the folder browser.
#include <windows.h>
#include <shlobj.h>

#include "platform/win32/Application_win.h"
#include "platform/win32/BehaviourDialog_win.h"
#include "platform/win32/Handle.h"
#include "platform/win32/IdListPath_win.h"
#include "platform/win32/SettingsDialog_win.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"
#include "settings/DisplaySettingsDialog.h"
#include "ui/Texts.h"

namespace kanpyon::win32 {
namespace {

// An id list from the shell, given back with CoTaskMemFree.
using ShellIdList = Owned<NullIsInvalid<PIDLIST_ABSOLUTE, CoTaskMemFree>>;

// The new-style browser is an OLE client; OleInitialize and OleUninitialize pair up.
class OleSession {
 public:
  OleSession() : initialized_(SUCCEEDED(OleInitialize(nullptr))) {}
  ~OleSession() {
    if (initialized_) OleUninitialize();
  }
  OleSession(const OleSession&) = delete;
  OleSession& operator=(const OleSession&) = delete;

 private:
  bool initialized_;
};

}  // namespace

HWND Win32Platform::OpenDialog() const { return openDialogs_.empty() ? nullptr : openDialogs_.back(); }

// Boxes opened while a dialog is open belong to the innermost one, all others to the main window,
// which they disable while they are open.
HWND Win32Platform::DialogOwner() const {
  const HWND dialog = OpenDialog();
  return dialog ? dialog : MainWindowHandle();
}

int Win32Platform::ShowSettingsDialog(DisplaySettingsDialog& dialog) {
  const ModalLoop open(application_->Modal());
  return RunSettingsDialog(dialog, DialogOwner(), looks_, openDialogs_);
}

int Win32Platform::ShowBehaviourDialog(BehaviourDialog& dialog) {
  const ModalLoop open(application_->Modal());
  return RunBehaviourDialog(dialog, DialogOwner(), looks_, openDialogs_);
}

void Win32Platform::ShowDialogError(const std::string& text) {
  const ModalLoop open(application_->Modal());
  MessageBoxW(DialogOwner(), Wide(text).c_str(), Wide(text::ErrorTitle).c_str(), MB_ICONERROR | MB_OK);
}

std::optional<std::string> Win32Platform::BrowseForFolder(const std::string& title) {
  const ModalLoop open(application_->Modal());
  const OleSession ole;
  const std::wstring wide_title = Wide(title);
  BROWSEINFOW info{};
  info.hwndOwner = DialogOwner();
  info.lpszTitle = wide_title.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  const ShellIdList chosen(SHBrowseForFolderW(&info));
  if (!chosen.Get()) return std::nullopt;
  const auto path = PathOfIdList(chosen.Get());
  if (!path) return std::nullopt;
  return Narrow(*path);
}

}  // namespace kanpyon::win32
