#include "app/commands/StartWithWindowsCommand.h"

#include "app/StartWithWindows.h"
#include "ui/Errors.h"
#include "ui/FillIn.h"
#include "ui/Texts.h"

namespace kanpyon::commands {

namespace {

constexpr char RunKey[] = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

}  // namespace

bool StartsWithWindows(platform::Platform& platform) {
  const std::string program = platform.ProgramPath();
  const auto command = platform.RunValue(RunValueName(program));
  return command && StartsProgram(platform, *command, program);
}

// Ticking writes the value even where one of that name names another file (a copy moved
// elsewhere): this program is the one the user ticked.
void SetStartWithWindows(platform::Platform& platform, bool start) {
  const std::string program = platform.ProgramPath();
  const std::string name = RunValueName(program);
  const bool done = start ? platform.SetRunValue(name, RunCommand(program)) : platform.DeleteRunValue(name);
  if (!done) throw ERegistryError(FillIn(text::WriteError, RunKey));
}

// The tick is the key's state, read anew at each opening: the user may have changed the key
// meanwhile, or moved the program.
void ShowStartWithWindows(platform::Platform& platform, TMenuItem& item) { item.Checked = StartsWithWindows(platform); }

// The tick shows the key as it is afterwards, also when it refused the change.
void ToggleStartWithWindows(platform::Platform& platform, TMenuItem& item) {
  try {
    SetStartWithWindows(platform, !StartsWithWindows(platform));
  } catch (const ERegistryError&) {
    item.Checked = StartsWithWindows(platform);
    throw;
  }
  item.Checked = StartsWithWindows(platform);
}

}  // namespace kanpyon::commands
