// The icon sheet: the large icons of every entry that brought its own image into the menu,
// 32-pixel cells, ten to a row, on white.
#pragma once

#include <span>

#include "app/entries/Entry.h"
#include "platform/Platform.h"

namespace kanpyon {

constexpr int SheetColumns = 10;
constexpr int SheetCell = 32;
// Taller sheets are refused before anything is drawn: 16-bit coordinates still bound what much
// of GDI and the programs a sheet is pasted into handle (1023 rows, a build of 10,229 icons).
constexpr int MaxSheetHeight = 32767;

// Rows for the image list's count: (count - 11) / 10 rounded up, one cell more than the build's
// own icons need.
int IconSheetRows(int imageCount);

// Draws the sheet of the build's entries (in the build's order) and puts it on the clipboard. A
// build without entries leaves the clipboard alone.
void CopyIconSheet(platform::Platform& platform, std::span<const Entry> entries, int imageCount);

}  // namespace kanpyon
