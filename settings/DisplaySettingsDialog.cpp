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

TForm2::TForm2(TComponent* owner, TSysDat& sysdat, platform::Platform& platform)
    : TForm(owner), sysdat_(sysdat), platform_(platform) {
  SelGrid.Enabled = false;
  BitOK = {mrOk, true, false};
  BinClose = {mrCancel, false, true};
  RdoAll.Checked = true;
  ChkEXE = {true, false};
  ChkLnk = {true, false};
  ChkUrl = {true, false};
  ChkNon = {true, false};
  ChkWeb = {true, true};
  ChkDisk = {false, true};
  FormCreate();
}

void TForm2::FormCreate() { SelGrid.Cells[0] = text::ExtensionHeader; }

void TForm2::FormShow() {
  SetRadioChecked(sysdat_.AllFiles ? RdoAll : RdoSel);
  ChkEXE.Checked = sysdat_.ExeFile;
  ChkLnk.Checked = sysdat_.LnkFile;
  ChkUrl.Checked = sysdat_.UrlFile;
  ChkNon.Checked = sysdat_.NonFile;
  ChkWeb.Checked = sysdat_.WebFile;
  ChkDisk.Checked = sysdat_.DiskFile;
  for (int n = 1; n <= KindSlots; ++n) SelGrid.Cells[n] = sysdat_.Kinds[n];
}

void TForm2::RdoAllClick() {
  const bool chosen = RdoSel.Checked;
  ChkEXE.Enabled = chosen;
  ChkLnk.Enabled = chosen;
  ChkUrl.Enabled = chosen;
  ChkNon.Enabled = chosen;
  SelGrid.Enabled = chosen;
}

void TForm2::BitOKClick() {
  // Rows are checked even while the grid is disabled: a bad slot from the file must not pass.
  for (int n = 1; n <= KindSlots; ++n) {
    if (const auto error = RowError(cp932::UpperAscii(SelGrid.Cells[n]))) {
      platform_.ShowDialogError(*error);
      SelGrid.Row = n;
      ModalResult = mrNone;
      return;
    }
  }
  sysdat_.AllFiles = RdoAll.Checked;
  sysdat_.ExeFile = ChkEXE.Checked;
  sysdat_.LnkFile = ChkLnk.Checked;
  sysdat_.UrlFile = ChkUrl.Checked;
  sysdat_.NonFile = ChkNon.Checked;
  sysdat_.WebFile = ChkWeb.Checked;
  sysdat_.DiskFile = ChkDisk.Checked;
  for (int n = 1; n <= KindSlots; ++n) sysdat_.Kinds[n] = cp932::UpperAscii(SelGrid.Cells[n]);
  PackKinds(sysdat_);
}

void TForm2::BinCloseClick() { Close(); }

int TForm2::ShowModal() {
  ModalResult = mrNone;
  FormShow();
  return platform_.ShowSettingsDialog(*this);
}

void TForm2::Close() { ModalResult = mrCancel; }

void TForm2::ClickRadio(TDialogRadio which) { SetRadioChecked(Radio(which)); }

void TForm2::SetCheck(TDialogCheck which, bool checked) {
  TCheckBox& box = Check(which);
  if (box.Enabled) box.Checked = checked;
}

void TForm2::SetCell(int row, const std::string& text) {
  if (SelGrid.Enabled && row >= 1 && row < TStringGrid::RowCount) SelGrid.Cells[row] = text;
}

void TForm2::SelectRow(int row) {
  if (SelGrid.Enabled && row >= 1 && row < TStringGrid::RowCount) SelGrid.Row = row;
}

void TForm2::ClickOK() { Click(BitOK, &TForm2::BitOKClick); }

void TForm2::ClickCancel() { Click(BinClose, &TForm2::BinCloseClick); }

TRadioButton& TForm2::Radio(TDialogRadio which) { return which == TDialogRadio::RdoAll ? RdoAll : RdoSel; }

const TRadioButton& TForm2::Radio(TDialogRadio which) const {
  return which == TDialogRadio::RdoAll ? RdoAll : RdoSel;
}

TCheckBox& TForm2::Check(TDialogCheck which) {
  return const_cast<TCheckBox&>(static_cast<const TForm2&>(*this).Check(which));
}

const TCheckBox& TForm2::Check(TDialogCheck which) const {
  switch (which) {
    case TDialogCheck::ChkEXE: return ChkEXE;
    case TDialogCheck::ChkLnk: return ChkLnk;
    case TDialogCheck::ChkUrl: return ChkUrl;
    case TDialogCheck::ChkNon: return ChkNon;
    case TDialogCheck::ChkWeb: return ChkWeb;
    case TDialogCheck::ChkDisk: break;
  }
  return ChkDisk;
}

void TForm2::SetRadioChecked(TRadioButton& button) {
  if (button.Checked) return;
  button.Checked = true;
  (&button == &RdoAll ? RdoSel : RdoAll).Checked = false;
  RdoAllClick();
}

void TForm2::Click(const TButton& button, void (TForm2::*handler)()) {
  ModalResult = button.ModalResult;
  (this->*handler)();
}

}  // namespace kanpyon
