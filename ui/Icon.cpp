#include "ui/Icon.h"

namespace kanpyon {

void TIcon::SetHandle(std::unique_ptr<platform::Icon> handle, int size) {
  handle_ = std::move(handle);
  size_ = handle_ ? size : 0;
  if (OnChange) OnChange();
}

void TIcon::Clear() { SetHandle(nullptr, 0); }

}  // namespace kanpyon
