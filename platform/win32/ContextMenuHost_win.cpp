#include "platform/win32/ContextMenuHost_win.h"

#include <shellapi.h>

#include "platform/win32/Handle.h"
#include "platform/win32/ShellItem_win.h"

namespace kanpyon::win32 {

namespace {

// The command ids the shell's verbs get in the menu; 0 is "nothing chosen".
constexpr UINT FirstVerb = 1;
constexpr UINT LastVerb = 0x7FFF;

bool InTree(HMENU root, HMENU menu) {
  if (root == menu) return true;
  const int count = GetMenuItemCount(root);
  for (int i = 0; i < count; ++i) {
    if (const HMENU sub = GetSubMenu(root, i); sub && InTree(sub, menu)) return true;
  }
  return false;
}

}  // namespace

ContextMenuHost::ContextMenuHost(const std::string& path, HWND owner, MenuHandlerChain& chain)
    : owner_(owner), chain_(chain) {
  const ShellItem item(path);
  menu_ = item.UiObject<IContextMenu>(owner_, IID_IContextMenu);
  menu2_ = menu_.As<IContextMenu2>(IID_IContextMenu2);
  menu3_ = menu_.As<IContextMenu3>(IID_IContextMenu3);
}

bool ContextMenuHost::Owns(HMENU menu) const { return shown_ && menu && InTree(shown_, menu); }

bool ContextMenuHost::Show(POINT at, bool extended, HWND invokeOwner) {
  if (!menu_) return false;
  MenuHandle popup(CreatePopupMenu());
  if (!popup) return false;
  const UINT flags = CMF_NORMAL | (extended ? CMF_EXTENDEDVERBS : 0);
  if (FAILED(menu_->QueryContextMenu(popup.Get(), 0, FirstVerb, LastVerb, flags))) return false;
  UINT chosen = 0;
  {
    shown_ = popup.Get();
    const ChainedHandler front(chain_, *this, ChainedHandler::Place::Front);
    const UINT align = GetSystemMetrics(SM_MENUDROPALIGNMENT) ? TPM_RIGHTALIGN : TPM_LEFTALIGN;
    chosen = static_cast<UINT>(TrackPopupMenuEx(popup.Get(), align | TPM_RECURSE | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x,
                                                at.y, owner_, nullptr));
    shown_ = nullptr;
  }
  if (chosen < FirstVerb) return false;

  CMINVOKECOMMANDINFOEX info{};
  info.cbSize = sizeof info;
  info.fMask = CMIC_MASK_UNICODE | CMIC_MASK_PTINVOKE;
  if (GetKeyState(VK_CONTROL) < 0) info.fMask |= CMIC_MASK_CONTROL_DOWN;
  if (GetKeyState(VK_SHIFT) < 0) info.fMask |= CMIC_MASK_SHIFT_DOWN;
  info.hwnd = invokeOwner;
  info.lpVerb = MAKEINTRESOURCEA(chosen - FirstVerb);
  info.lpVerbW = MAKEINTRESOURCEW(chosen - FirstVerb);
  info.nShow = SW_SHOWNORMAL;
  info.ptInvoke = at;
  menu_->InvokeCommand(reinterpret_cast<CMINVOKECOMMANDINFO*>(&info));
  return true;
}

bool ContextMenuHost::Handle(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  if (!shown_) return false;
  switch (message) {
    case WM_INITMENUPOPUP:
      if (!Owns(reinterpret_cast<HMENU>(wparam))) return false;
      break;
    case WM_DRAWITEM:
      if (!Owns(reinterpret_cast<HMENU>(reinterpret_cast<const DRAWITEMSTRUCT*>(lparam)->hwndItem))) return false;
      break;
    case WM_MEASUREITEM:
      // Carries no menu; while the shell's menu is up, only its items are measured.
      break;
    case WM_MENUCHAR:
      if (!Owns(reinterpret_cast<HMENU>(lparam))) return false;
      break;
    default:
      return false;
  }
  if (menu3_) {
    LRESULT answer = 0;
    if (FAILED(menu3_->HandleMenuMsg2(message, wparam, lparam, &answer))) return false;
    result = answer;
    return true;
  }
  if (menu2_ && message != WM_MENUCHAR) {
    if (FAILED(menu2_->HandleMenuMsg(message, wparam, lparam))) return false;
    result = message == WM_INITMENUPOPUP ? 0 : TRUE;
    return true;
  }
  return false;
}

}  // namespace kanpyon::win32
