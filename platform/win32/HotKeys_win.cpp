#include "platform/win32/HotKeys_win.h"

namespace kanpyon::win32 {

bool RegisterWithoutRepeats(HotKeyRegistrar registrar, HWND window, int id, UINT modifiers, UINT key) {
  if (registrar(window, id, modifiers | MOD_NOREPEAT, key)) return true;
  if (GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED) return false;
  return registrar(window, id, modifiers, key) != FALSE;
}

}  // namespace kanpyon::win32
