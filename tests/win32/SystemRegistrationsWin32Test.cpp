// What the program asks of Windows beside its windows: the flags of its icon fetches and the
// restart after an update.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include "platform/win32/RestartAfterUpdate_win.h"
#include "platform/win32/ShellIcons_win.h"

namespace kanpyon::win32 {
namespace {

TEST(ShellIconFlagsTest, TheFetchesAskWithTheFlagsTheMenusAndTheCaptureAreGiven) {
  struct Case {
    bool small;
    bool byName;
    unsigned flags;
  };
  const Case cases[] = {
      {true, true, 0x311},   // a menu item's icon by name
      {false, true, 0x310},  // the captured large icon by name
      {true, false, 0x301},  // a program's or shortcut's own small icon
      {false, false, 0x300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(ShellIconFlags(c.small, c.byName), c.flags);
  }
}

// Restarted only after an update: RESTART_NO_CRASH 1, RESTART_NO_HANG 2 and RESTART_NO_REBOOT 8,
// never RESTART_NO_PATCH 4, which would refuse just the restart wanted.
// https://learn.microsoft.com/windows/win32/api/winbase/nf-winbase-registerapplicationrestart
TEST(RestartAfterUpdateTest, TheProgramIsRegisteredForARestartAfterAnUpdateOnly) {
  EXPECT_EQ(RestartAfterUpdateOnly, 11u);
  EXPECT_EQ(RegisterRestartAfterUpdate(), S_OK);
  WCHAR line[RESTART_MAX_CMD_LINE] = {};
  DWORD size = RESTART_MAX_CMD_LINE;
  DWORD flags = 0;
  const HRESULT read = GetApplicationRestartSettings(GetCurrentProcess(), line, &size, &flags);
  // Wine keeps no registration and says so (E_NOTIMPL); Windows gives back what was registered.
  if (read == E_NOTIMPL) return;
  ASSERT_EQ(read, S_OK);
  EXPECT_EQ(flags, RestartAfterUpdateOnly);
  EXPECT_STREQ(line, L"");
}

}  // namespace
}  // namespace kanpyon::win32
