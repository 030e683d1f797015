#include "app/IconSheet.h"

#include <algorithm>

#include "app/EntryActions.h"
#include "app/MenuIcons.h"
#include "ui/Bitmap.h"
#include "ui/Errors.h"
#include "ui/Texts.h"

namespace kanpyon {

namespace {

// Icons asked for in one go: each is a handle of the system's until it is drawn, and a process
// may hold 10,000 of them.
constexpr std::size_t IconsAtOnce = 100;

}  // namespace

int IconSheetRows(int imageCount) {
  const int icons = imageCount - 11;
  const int rows = icons / SheetColumns + (icons % SheetColumns != 0 ? 1 : 0);
  // A list without its base images cannot come from a build; it still gets one row.
  return std::max(rows, 1);
}

void CopyIconSheet(platform::Platform& platform, std::span<const Entry> entries, int imageCount) {
  if (entries.empty()) return;
  const int rows = IconSheetRows(imageCount);
  if (rows > MaxSheetHeight / SheetCell) throw EOutOfResources(text::SheetTooLarge);

  // The icons are asked for from copies: the entries may be rebuilt while they come.
  std::vector<platform::IconQuery> queries;
  for (const Entry& entry : entries) {
    if (entry.ownIcon) queries.push_back({entry.path, IconSourceOf(entry)});
  }

  TBitmap cell;
  TBitmap sheet;
  sheet.SetWidth(SheetColumns * SheetCell);
  sheet.SetHeight(rows * SheetCell);
  sheet.FillRect(sheet.ClipRect());

  int column = -1;
  int row = 0;
  for (std::size_t first = 0; first < queries.size(); first += IconsAtOnce) {
    const auto from = queries.begin() + static_cast<std::ptrdiff_t>(first);
    const auto to = queries.begin() + static_cast<std::ptrdiff_t>(std::min(first + IconsAtOnce, queries.size()));
    auto icons = platform.ShellFileIcons({from, to}, platform::IconSize::Large);
    if (!icons) return;
    for (auto& icon : *icons) {
      if (++column >= SheetColumns) {
        column = 0;
        ++row;
      }
      cell.FillRect(cell.ClipRect());
      DrawFileIcon(platform, cell, std::move(icon));
      const TRect place{SheetCell * column, SheetCell * row, SheetCell * (column + 1), SheetCell * (row + 1)};
      sheet.CopyRect(place, cell, cell.ClipRect());
    }
  }
  CopyBitmapToClipboard(platform, sheet);
}

}  // namespace kanpyon
