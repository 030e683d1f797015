#include "app/commands/ModeCommands.h"

namespace kanpyon::commands {

void ChooseMode(TMenuItem& openMode, TMenuItem& iconMode, bool open) {
  openMode.Checked = open;
  iconMode.Checked = !open;
}

}  // namespace kanpyon::commands
