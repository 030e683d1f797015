// The "Windows起動時に開始" command of the "メニュー設定" sub-menu.
#include "app/StartWithWindows.h"
#include "app/MainForm.h"
#include "ui/Errors.h"
#include "ui/FillIn.h"
#include "ui/Texts.h"

namespace kanpyon {

namespace {

constexpr char RunKey[] = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

bool StartsWithWindows(platform::Platform& platform) {
  const std::string program = platform.ProgramPath();
  const auto command = platform.RunValue(RunValueName(program));
  return command && StartsProgram(platform, *command, program);
}

}  // namespace

// The tick is the key's state, read anew at each opening: the user may have changed the key
// meanwhile, or moved the program.
void TForm1::PopupMenu1Popup() { PopStartup->Checked = StartsWithWindows(platform_); }

// Ticking writes the value even where one of that name names another file (a copy moved
// elsewhere): this program is the one the user ticked.
void TForm1::PopStartupClick(TMenuItem&) {
  const std::string program = platform_.ProgramPath();
  const std::string name = RunValueName(program);
  const bool done = StartsWithWindows(platform_) ? platform_.DeleteRunValue(name)
                                                 : platform_.SetRunValue(name, RunCommand(program));
  PopStartup->Checked = StartsWithWindows(platform_);
  if (!done) throw ERegistryError(FillIn(text::WriteError, RunKey));
}

}  // namespace kanpyon
