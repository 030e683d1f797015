// A command's own item, disabled while its dialog lives.
#pragma once

#include "ui/MenuItem.h"

namespace kanpyon::commands {

// Keeps the item disabled while a dialog lives, then puts back the state it found: a second
// dialog opened from inside the first must not enable it while the first is still open.
class MenuItemDisabled {
 public:
  explicit MenuItemDisabled(TMenuItem& item) : item_(item), was_enabled_(item.Enabled) { item_.Enabled = false; }
  ~MenuItemDisabled() { item_.Enabled = was_enabled_; }
  MenuItemDisabled(const MenuItemDisabled&) = delete;
  MenuItemDisabled& operator=(const MenuItemDisabled&) = delete;

 private:
  TMenuItem& item_;
  bool was_enabled_;
};

}  // namespace kanpyon::commands
