#include "settings/DisplaySettingsDialog.h"

#include <optional>

#include "ui/Cp932.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

// The error text for an upper-cased row, or nothing when the row may be stored.
std::optional<std::string> RowError(const std::string& upper) {
  if (upper.find_first_of(".*") != std::string::npos) return std::string(text::BadExtension);
  // These three have check boxes of their own.
  if (upper == "EXE" || upper == "LNK" || upper == "URL") {
    return "[" + upper + text::ReservedExtension + "\r\n" + text::UseCheckBoxes;
  }
  return std::nullopt;
}

}  // namespace

DisplaySettingsDialog::DisplaySettingsDialog(TComponent* owner, DisplaySettings& display, platform::Platform& platform)
    : TForm(owner), display_(display), platform_(platform) {
  ExtensionGrid.Enabled = false;
  ConfirmButton = {mrOk, true, false};
  BackButton = {mrCancel, false, true};
  AllFilesRadio.Checked = true;
  ExeCheck = {true, false};
  LnkCheck = {true, false};
  UrlCheck = {true, false};
  NoExtensionCheck = {true, false};
  FavoritesCheck = {true, true};
  DesktopCheck = {false, true};
  ExtensionGrid.Cells[0] = text::ExtensionHeader;
}

void DisplaySettingsDialog::ShowSettings() {
  SetRadioChecked(display_.AllFiles ? AllFilesRadio : ChosenFilesRadio);
  ExeCheck.Checked = display_.ExeFiles;
  LnkCheck.Checked = display_.LnkFiles;
  UrlCheck.Checked = display_.UrlFiles;
  NoExtensionCheck.Checked = display_.NoExtensionFiles;
  FavoritesCheck.Checked = display_.ShowFavorites;
  DesktopCheck.Checked = display_.ShowDesktop;
  for (int n = 1; n <= ExtensionSlots; ++n) ExtensionGrid.Cells[n] = display_.Extensions[n];
}

void DisplaySettingsDialog::FileChoiceChanged() {
  const bool chosen = ChosenFilesRadio.Checked;
  ExeCheck.Enabled = chosen;
  LnkCheck.Enabled = chosen;
  UrlCheck.Enabled = chosen;
  NoExtensionCheck.Enabled = chosen;
  ExtensionGrid.Enabled = chosen;
}

void DisplaySettingsDialog::StoreChoice() {
  // Rows are checked even while the grid is disabled: a bad slot from the file must not pass.
  for (int n = 1; n <= ExtensionSlots; ++n) {
    if (const auto error = RowError(cp932::UpperAscii(ExtensionGrid.Cells[n]))) {
      platform_.ShowDialogError(*error);
      ExtensionGrid.Row = n;
      ModalResult = mrNone;
      return;
    }
  }
  display_.AllFiles = AllFilesRadio.Checked;
  display_.ExeFiles = ExeCheck.Checked;
  display_.LnkFiles = LnkCheck.Checked;
  display_.UrlFiles = UrlCheck.Checked;
  display_.NoExtensionFiles = NoExtensionCheck.Checked;
  display_.ShowFavorites = FavoritesCheck.Checked;
  display_.ShowDesktop = DesktopCheck.Checked;
  for (int n = 1; n <= ExtensionSlots; ++n) display_.Extensions[n] = cp932::UpperAscii(ExtensionGrid.Cells[n]);
  PackExtensions(display_);
}

void DisplaySettingsDialog::GoBack() { Close(); }

int DisplaySettingsDialog::ShowModal() {
  ModalResult = mrNone;
  ShowSettings();
  return platform_.ShowSettingsDialog(*this);
}

void DisplaySettingsDialog::Close() { ModalResult = mrCancel; }

void DisplaySettingsDialog::ClickRadio(TDialogRadio which) { SetRadioChecked(Radio(which)); }

void DisplaySettingsDialog::SetCheck(TDialogCheck which, bool checked) {
  TCheckBox& box = Check(which);
  if (box.Enabled) box.Checked = checked;
}

void DisplaySettingsDialog::SetCell(int row, const std::string& text) {
  if (ExtensionGrid.Enabled && row >= 1 && row < TStringGrid::RowCount) ExtensionGrid.Cells[row] = text;
}

void DisplaySettingsDialog::SelectRow(int row) {
  if (ExtensionGrid.Enabled && row >= 1 && row < TStringGrid::RowCount) ExtensionGrid.Row = row;
}

void DisplaySettingsDialog::ClickOK() { Click(ConfirmButton, &DisplaySettingsDialog::StoreChoice); }

void DisplaySettingsDialog::ClickCancel() { Click(BackButton, &DisplaySettingsDialog::GoBack); }

TRadioButton& DisplaySettingsDialog::Radio(TDialogRadio which) {
  return which == TDialogRadio::AllFiles ? AllFilesRadio : ChosenFilesRadio;
}

const TRadioButton& DisplaySettingsDialog::Radio(TDialogRadio which) const {
  return which == TDialogRadio::AllFiles ? AllFilesRadio : ChosenFilesRadio;
}

TCheckBox& DisplaySettingsDialog::Check(TDialogCheck which) {
  return const_cast<TCheckBox&>(static_cast<const DisplaySettingsDialog&>(*this).Check(which));
}

const TCheckBox& DisplaySettingsDialog::Check(TDialogCheck which) const {
  switch (which) {
    case TDialogCheck::Exe: return ExeCheck;
    case TDialogCheck::Lnk: return LnkCheck;
    case TDialogCheck::Url: return UrlCheck;
    case TDialogCheck::NoExtension: return NoExtensionCheck;
    case TDialogCheck::Favorites: return FavoritesCheck;
    case TDialogCheck::Desktop: break;
  }
  return DesktopCheck;
}

void DisplaySettingsDialog::SetRadioChecked(TRadioButton& button) {
  if (button.Checked) return;
  button.Checked = true;
  (&button == &AllFilesRadio ? ChosenFilesRadio : AllFilesRadio).Checked = false;
  FileChoiceChanged();
}

void DisplaySettingsDialog::Click(const TButton& button, void (DisplaySettingsDialog::*handler)()) {
  ModalResult = button.ModalResult;
  (this->*handler)();
}

}  // namespace kanpyon
