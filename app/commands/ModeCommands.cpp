// The two mode items: exactly one of them carries the check mark.
#include "app/MainForm.h"

namespace kanpyon {

void TForm1::PopEXECClick(TMenuItem&) {
  PopEXEC->Checked = true;
  PopIMG->Checked = false;
}

void TForm1::PopIMGClick(TMenuItem&) {
  PopEXEC->Checked = false;
  PopIMG->Checked = true;
}

}  // namespace kanpyon
