#include "platform/win32/ShellMenu_win.h"

#include <shlobj.h>

#include "platform/win32/ContextMenuHost_win.h"
#include "platform/win32/Menus_win.h"
#include "platform/win32/ShellItem_win.h"
#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {

HRESULT ShellDrag(HWND owner, IDataObject* data, DWORD allowed) {
  DWORD effect = DROPEFFECT_NONE;
  // https://learn.microsoft.com/windows/win32/api/shlobj_core/nf-shlobj_core-shdodragdrop
  return SHDoDragDrop(owner, data, nullptr, allowed, &effect);
}

bool Win32Platform::ShellContextMenu(const std::string& path, platform::Point at, bool extended) {
  ContextMenuHost host(path, menus_->OwnerWindow(), menus_->Chain());
  return host.Show(POINT{at.x, at.y}, extended, MainWindowHandle());
}

void Win32Platform::DragOut(const std::string& path) {
  const ShellItem item(path);
  const auto data = item.UiObject<IDataObject>(MainWindowHandle(), IID_IDataObject);
  if (!data) return;
  // The drop target chooses among these by the keys held: a copy, or a shortcut with Alt.
  dragStart_(MainWindowHandle(), data.Get(), DROPEFFECT_COPY | DROPEFFECT_LINK);
}

}  // namespace kanpyon::win32
