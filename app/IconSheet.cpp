#include "app/IconSheet.h"

#include <algorithm>

#include "app/ItemActions.h"
#include "app/MenuIcons.h"
#include "app/Unit1.h"
#include "ui/Bitmap.h"
#include "ui/Errors.h"
#include "ui/Texts.h"

namespace kanpyon {

int IconSheetRows(int imageCount) {
  const int icons = imageCount - 11;
  const int rows = icons / SheetColumns + (icons % SheetColumns != 0 ? 1 : 0);
  // A list without its base images cannot come from a build; it still gets one row.
  return std::max(rows, 1);
}

void CopyIconSheet(platform::Platform& platform, const std::vector<TPopRec>* PopList, int imageCount) {
  if (!PopList || PopList->empty()) return;
  const int rows = IconSheetRows(imageCount);
  if (rows > MaxSheetHeight / SheetCell) throw EOutOfResources(text::SheetTooLarge);

  TBitmap cell;
  TBitmap sheet;
  sheet.SetWidth(SheetColumns * SheetCell);
  sheet.SetHeight(rows * SheetCell);
  sheet.FillRect(sheet.ClipRect());

  int column = -1;
  int row = 0;
  for (const TPopRec& entry : *PopList) {
    if (!entry.OwnIcon) continue;
    if (++column >= SheetColumns) {
      column = 0;
      ++row;
    }
    cell.FillRect(cell.ClipRect());
    // Fetched here, whatever the menu's loader has done so far: the sheet is complete at once.
    GetFileIcon(platform, cell, entry.Path, IconSourceOf(entry));
    const TRect to{SheetCell * column, SheetCell * row, SheetCell * (column + 1), SheetCell * (row + 1)};
    sheet.CopyRect(to, cell, cell.ClipRect());
  }
  CopyBitmapToClipboard(platform, sheet);
}

void TForm1::PopIconsClick(TMenuItem&) { CopyIconSheet(platform_, PopList.get(), ImageList1.Count()); }

}  // namespace kanpyon
