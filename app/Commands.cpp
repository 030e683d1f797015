// The commands of the "メニュー設定" sub-menu.
#include "app/Unit1.h"
#include "ui/Texts.h"

namespace kanpyon {

void TForm1::PopSelClick(TMenuItem&) { RunSelectDialog(); }

void TForm1::UpdatePopClick(TMenuItem&) { RebuildMenu(UserPath); }

void TForm1::PopFolderClick(TMenuItem&) {
  const auto chosen = Platform().BrowseForFolder(text::FolderBrowserTitle);
  if (!chosen) return;
  // A chosen folder becomes the user folder only through a confirmed dialog; the kept copy
  // wins over whatever a command inside the dialog's loop left in UserPath.
  const std::string kept = UserPath;
  UserPath = *chosen;
  if (!RunSelectDialog()) UserPath = kept;
  RebuildMenu(UserPath);
}

void TForm1::PopDelClick(TMenuItem&) {
  UserPath.clear();
  RebuildMenu(UserPath);
}

}  // namespace kanpyon
