// The program's modal loops open right now (menus, dialogs, the folder browser, message boxes).
// UI thread only.
#pragma once

namespace kanpyon::win32 {

// Counts one modal loop for as long as it lives.
class ModalLoop {
 public:
  ModalLoop();
  ~ModalLoop();
  ModalLoop(const ModalLoop&) = delete;
  ModalLoop& operator=(const ModalLoop&) = delete;

  static bool AnyOpen();
};

// Whether a chosen menu item's click still waits for the message loop (Menus_win.cpp).
bool MenuClickPending();

}  // namespace kanpyon::win32
