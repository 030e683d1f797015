#include "ui/Icon.h"

namespace kanpyon {

void TIcon::SetHandle(std::unique_ptr<platform::Icon> handle, int size) {
  handle_ = std::move(handle);
  size_ = handle_ ? size : 0;
  if (OnChange) OnChange();
}

void TIcon::Clear() { SetHandle(nullptr, 0); }

std::unique_ptr<platform::Icon> TIcon::TakeHandle() {
  auto handle = std::move(handle_);
  size_ = 0;
  if (OnChange) OnChange();
  return handle;
}

}  // namespace kanpyon
