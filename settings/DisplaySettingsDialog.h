// The display settings dialog as a model: its controls are plain state, its handlers work on
// the display settings it was given. A platform view renders the state and reports what the user
// does through the action methods, which behave as the controls of the component library do.
#pragma once

#include <array>
#include <string>

#include "platform/Platform.h"
#include "settings/DisplaySettings.h"
#include "ui/Component.h"

namespace kanpyon {

// Modal results.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

struct TCheckBox {
  bool Checked = false;
  bool Enabled = true;
};

struct TRadioButton {
  bool Checked = false;
};

struct TButton {
  int ModalResult = mrNone;
  bool Default = false;  // clicked by Enter
  bool Cancel = false;   // clicked by Esc
};

// One column; row 0 is the fixed header, rows 1 to 20 are the extension slots.
struct TStringGrid {
  static constexpr int RowCount = ExtensionSlots + 1;
  bool Enabled = true;
  std::array<std::string, RowCount> Cells;
  int Row = 1;  // the current and selected cell's row
};

enum class TDialogRadio { AllFiles, ChosenFiles };
enum class TDialogCheck { Exe, Lnk, Url, NoExtension, Favorites, Desktop };

class DisplaySettingsDialog : public TForm {
 public:
  // Creates the dialog in its stored initial state.
  DisplaySettingsDialog(TComponent* owner, DisplaySettings& display, platform::Platform& platform);

  // ---- Controls ----
  TStringGrid ExtensionGrid;
  TButton ConfirmButton;
  TButton BackButton;
  TRadioButton AllFilesRadio;
  TRadioButton ChosenFilesRadio;
  TCheckBox ExeCheck;
  TCheckBox LnkCheck;
  TCheckBox UrlCheck;
  TCheckBox NoExtensionCheck;
  TCheckBox FavoritesCheck;
  TCheckBox DesktopCheck;
  int ModalResult = mrNone;

  // ---- Handlers ----
  // The settings into the controls, as the dialog shows.
  void ShowSettings();
  // The kinds and the grid are enabled only while the chosen files are listed.
  void FileChoiceChanged();
  // Checks every row, then stores the controls into the settings (the first wrong row is said
  // and selected, and the dialog stays).
  void StoreChoice();
  void GoBack();

  // Shows the settings, then runs the platform's modal loop; returns the modal result.
  int ShowModal();
  // Closing a modal form cancels it (the close box does the same).
  void Close();

  // ---- What the user does (ignored on a disabled control, as Windows would) ----
  // A click on a radio button checks it; one that is already checked stays as it is.
  void ClickRadio(TDialogRadio which);
  void SetCheck(TDialogCheck which, bool checked);
  // Rows 1 to 20; other rows are not editable.
  void SetCell(int row, const std::string& text);
  void SelectRow(int row);
  // The buttons set the modal result first, then run their handler (Enter and Esc click them).
  void ClickOK();
  void ClickCancel();

  TRadioButton& Radio(TDialogRadio which);
  const TRadioButton& Radio(TDialogRadio which) const;
  TCheckBox& Check(TDialogCheck which);
  const TCheckBox& Check(TDialogCheck which) const;

 private:
  // Checking a radio button unchecks the other one, then runs the click handler.
  void SetRadioChecked(TRadioButton& button);
  void Click(const TButton& button, void (DisplaySettingsDialog::*handler)());

  DisplaySettings& display_;
  platform::Platform& platform_;
};

}  // namespace kanpyon
