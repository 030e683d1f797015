// One running copy per settings file: the claim is a mutex named in the user's session
// ("Local\"), and the main window of the copy that holds it carries the name as a window
// property, by which a second start finds it and asks for its menu.
#pragma once

#include <windows.h>

#include <string>

namespace kanpyon::win32 {

// The registered message a second start posts to the running copy's main window.
UINT MenuAskedMessage();

// The name this program holds (empty while it holds none), and its mark on the main window.
class InstanceMark {
 public:
  // The claim taken, or given up (an empty name); the main window (null for none) follows.
  void Claimed(std::wstring name, HWND mainWindow);
  // Puts the claimed name (if any) on the main window, and takes it off before it goes.
  void Mark(HWND mainWindow) const;
  void Unmark(HWND mainWindow) const;

 private:
  std::wstring name_;
};

}  // namespace kanpyon::win32
