#include "app/commands/StartWithWindowsCommand.h"

#include "app/StartWithWindows.h"
#include "ui/Errors.h"
#include "ui/FillIn.h"
#include "ui/Texts.h"

namespace kanpyon::commands {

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
void ShowStartWithWindows(platform::Platform& platform, TMenuItem& item) { item.Checked = StartsWithWindows(platform); }

// Ticking writes the value even where one of that name names another file (a copy moved
// elsewhere): this program is the one the user ticked.
void ToggleStartWithWindows(platform::Platform& platform, TMenuItem& item) {
  const std::string program = platform.ProgramPath();
  const std::string name = RunValueName(program);
  const bool done =
      StartsWithWindows(platform) ? platform.DeleteRunValue(name) : platform.SetRunValue(name, RunCommand(program));
  item.Checked = StartsWithWindows(platform);
  if (!done) throw ERegistryError(FillIn(text::WriteError, RunKey));
}

}  // namespace kanpyon::commands
