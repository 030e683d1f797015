// The stored layout of the display settings dialog: what a view needs to build its window.
// Positions are pixels at 96 dpi relative to the parent control; the table is in tab order. A
// view scales the whole layout with its font to the display's dpi when it shows the dialog.
#pragma once

#include <span>

namespace kanpyon {

enum class TDialogControl {
  Form,
  ExtensionGrid,
  ChoicePanel,
  ConfirmButton,
  BackButton,
  UserFileGroup,
  AllFilesRadio,
  ChosenFilesRadio,
  ExeCheck,
  LnkCheck,
  UrlCheck,
  NoExtensionCheck,
  BaseMenuGroup,
  FavoritesCheck,
  DesktopCheck,
};

enum class TControlKind { Grid, Panel, Button, GroupBox, RadioButton, CheckBox };

struct TRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const TRect&) const = default;
};

struct TControlLayout {
  TDialogControl control;
  TControlKind kind;
  TDialogControl parent;
  TRect bounds;
  const char* caption;  // CP932; empty for the grid and the panel
};

struct TFormLayout {
  const char* caption;
  const char* fontName;
  int fontHeight;  // pixels
  int clientWidth;
  int clientHeight;
  int gridColumnWidth;
  int gridRowHeight;
};

// A stored size of 96 dpi at another dpi, rounded to the nearest pixel.
int ScaleToDpi(int pixels, int dpi);
// A stored rectangle at another dpi, each edge scaled on its own, so rectangles that touch at
// 96 dpi still touch and none leaves its parent.
TRect ScaleToDpi(const TRect& bounds, int dpi);

const TFormLayout& DialogLayout();
// Every control of the form, in tab order (a parent comes before its children).
std::span<const TControlLayout> DialogControls();
const TControlLayout& DialogControlLayout(TDialogControl control);
// The control's bounds in the form's client area.
TRect FormBounds(TDialogControl control);

// The layout at a display's dpi: the font, the client area and the grid's cells grown with it
// from 96 dpi, rounded to the nearest pixel.
TFormLayout ScaledDialogLayout(int dpi);
// The control's bounds in the form's client area at that dpi. Each edge is scaled on its own,
// so controls that touch at 96 dpi still touch and none leaves its parent.
TRect ScaledFormBounds(TDialogControl control, int dpi);

}  // namespace kanpyon
