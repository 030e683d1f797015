// A file or folder as the shell's namespace knows it, and the objects the shell makes for it
// (its context menu, its data object), as Explorer asks for them.
#pragma once

#include <windows.h>
#include <shlobj.h>

#include <string>

#include "platform/win32/ComPtr.h"
#include "platform/win32/Handle.h"

namespace kanpyon::win32 {

using IdListOwned = Owned<NullIsInvalid<PIDLIST_ABSOLUTE, CoTaskMemFree>>;

class ShellItem {
 public:
  // SHParseDisplayName, then SHBindToParent; an item that is not there stays empty.
  explicit ShellItem(const std::string& path);
  explicit operator bool() const { return static_cast<bool>(parent_); }

  // IShellFolder::GetUIObjectOf of the item's parent folder for one interface; empty when the
  // shell has none. The owner window is the one the object may show its boxes on.
  template <typename Interface>
  ComPtr<Interface> UiObject(HWND owner, REFIID iid) const {
    ComPtr<Interface> object;
    if (parent_) {
      PCUITEMID_CHILD children[] = {child_};
      parent_->GetUIObjectOf(owner, 1, children, iid, nullptr, object.OutVoid());
    }
    return object;
  }

 private:
  IdListOwned absolute_;
  ComPtr<IShellFolder> parent_;
  PCUITEMID_CHILD child_ = nullptr;  // inside absolute_
};

}  // namespace kanpyon::win32
