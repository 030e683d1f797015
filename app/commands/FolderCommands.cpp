// The commands of the "メニュー設定" sub-menu.
#include "app/MainForm.h"
#include "ui/Texts.h"

namespace kanpyon {

// A chosen folder awaiting its settings dialog. Until the dialog is confirmed the folder in
// force is the one kept aside: a close meanwhile writes it, and it comes back however the
// dialog ends, also when it cannot be made. A choice made inside another one's dialog leaves
// the outer one's folder in force.
class FolderChoice {
 public:
  FolderChoice(TForm1& form, const std::string& kept) : form_(form), kept_(kept), outermost_(!form.folderBeforeChoice_) {
    if (outermost_) form_.folderBeforeChoice_ = &kept_;
  }
  ~FolderChoice() {
    if (outermost_) form_.folderBeforeChoice_ = nullptr;
    if (!confirmed_) form_.UserPath = kept_;
  }
  FolderChoice(const FolderChoice&) = delete;
  FolderChoice& operator=(const FolderChoice&) = delete;

  void Confirmed() { confirmed_ = true; }

 private:
  TForm1& form_;
  const std::string& kept_;
  const bool outermost_;
  bool confirmed_ = false;
};

void TForm1::PopSelClick(TMenuItem&) { RunSelectDialog(); }

void TForm1::UpdatePopClick(TMenuItem&) { RebuildMenu(UserPath); }

void TForm1::PopFolderClick(TMenuItem&) {
  const auto chosen = Platform().BrowseForFolder(text::FolderBrowserTitle);
  if (!chosen) return;
  // A chosen folder becomes the user folder only through a confirmed dialog; the kept copy
  // wins over whatever a command inside the dialog's loop left in UserPath.
  const std::string kept = UserPath;
  {
    FolderChoice choice(*this, kept);
    UserPath = *chosen;
    if (RunSelectDialog()) choice.Confirmed();
  }
  RebuildMenu(UserPath);
}

void TForm1::PopDelClick(TMenuItem&) {
  UserPath.clear();
  RebuildMenu(UserPath);
}

}  // namespace kanpyon
