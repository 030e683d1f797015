#include "platform/win32/MessageFilter_win.h"

namespace kanpyon::win32 {

namespace {

BOOL WINAPI ProcessWideFilter(HWND, UINT message, DWORD, PCHANGEFILTERSTRUCT) {
  return ChangeWindowMessageFilter(message, MSGFLT_ADD);
}

}  // namespace

MessageFilter ResolveMessageFilter(HMODULE user32) {
  // Looked up, not linked: a direct import would keep the program from starting on Vista.
  const FARPROC found = user32 ? GetProcAddress(user32, "ChangeWindowMessageFilterEx") : nullptr;
  return found ? reinterpret_cast<MessageFilter>(reinterpret_cast<void (*)()>(found)) : ProcessWideFilter;
}

void AllowFromLowerIntegrity(MessageFilter filter, HWND window, UINT message) {
  // Nothing more can be done when it fails: an unelevated program needs none of it.
  filter(window, message, MSGFLT_ALLOW, nullptr);
}

}  // namespace kanpyon::win32
