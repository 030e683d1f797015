// Hosts the shell's context menu of one file or folder for the time it is shown, as Raymond
// Chen's "How to host an IContextMenu" describes: the host owns the IContextMenu, forwards the
// owner-drawn sub-menus' messages to IContextMenu2/3 only while its menu is up (it stands at the
// front of the menu owner's chain then), and runs the chosen verb with InvokeCommand.
// https://devblogs.microsoft.com/oldnewthing/20040920-00/?p=37823 (part 1, and the parts after)
#pragma once

#include <windows.h>
#include <shlobj.h>

#include <string>

#include "platform/win32/ComPtr.h"
#include "platform/win32/MenuHandlers_win.h"

namespace kanpyon::win32 {

class ContextMenuHost final : public MenuMessageHandler {
 public:
  // The menus' owner window shows the menu; its chain hears the menu's messages.
  ContextMenuHost(const std::string& path, HWND owner, MenuHandlerChain& chain);
  ContextMenuHost(const ContextMenuHost&) = delete;
  ContextMenuHost& operator=(const ContextMenuHost&) = delete;

  // Shows the menu at a screen point (the extended verbs too when asked) as a menu inside any
  // menu that is open (TPM_RECURSE), and runs the verb chosen, the invoker's owner window
  // `invokeOwner`. True when a verb ran; false when the menu was dismissed or there is none.
  bool Show(POINT at, bool extended, HWND invokeOwner);

  bool Handle(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) override;

 private:
  // Whether a menu is the one shown or one of its sub-menus.
  bool Owns(HMENU menu) const;

  HWND owner_;
  MenuHandlerChain& chain_;
  ComPtr<IContextMenu> menu_;
  ComPtr<IContextMenu2> menu2_;
  ComPtr<IContextMenu3> menu3_;
  HMENU shown_ = nullptr;
};

}  // namespace kanpyon::win32
