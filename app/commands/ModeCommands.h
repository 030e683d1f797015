// "ファイル起動" and "アイコンゲット": what choosing an entry does. Exactly one of the two items
// carries the check mark, and it is the mode.
#pragma once

#include "ui/MenuItem.h"

namespace kanpyon::commands {

void ChooseMode(TMenuItem& openMode, TMenuItem& iconMode, bool open);

}  // namespace kanpyon::commands
