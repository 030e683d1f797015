#include "platform/win32/ShellItem_win.h"

#include "platform/win32/Text.h"

namespace kanpyon::win32 {

ShellItem::ShellItem(const std::string& path) {
  PIDLIST_ABSOLUTE list = nullptr;
  if (FAILED(SHParseDisplayName(Wide(path).c_str(), nullptr, &list, 0, nullptr)) || !list) return;
  absolute_.Reset(list);
  if (FAILED(SHBindToParent(absolute_.Get(), IID_IShellFolder, parent_.OutVoid(), &child_))) parent_.Reset();
}

}  // namespace kanpyon::win32
