// An icon object: owns one platform icon (an HICON in the real program) and destroys it when
// it is released or given another. A bare handle carries no size of its own, so the object
// reports the size it was told (the system's large-icon size for shell icons).
#pragma once

#include <functional>
#include <memory>

#include "platform/Platform.h"

namespace kanpyon {

class TIcon {
 public:
  TIcon() = default;
  TIcon(std::unique_ptr<platform::Icon> handle, int size) { SetHandle(std::move(handle), size); }

  // Takes ownership; a null handle leaves the object empty. Runs OnChange.
  void SetHandle(std::unique_ptr<platform::Icon> handle, int size);
  // Empties the object. Runs OnChange.
  void Clear();
  // Gives the handle away, leaving the object empty. Runs OnChange.
  std::unique_ptr<platform::Icon> TakeHandle();

  bool Empty() const { return !handle_; }
  const platform::Icon* Handle() const { return handle_.get(); }
  // The notify-icon record's hIcon: 0 for an empty object.
  platform::HandleValue HandleValue() const { return handle_ ? handle_->Handle() : 0; }
  int Width() const { return size_; }
  int Height() const { return size_; }

  std::function<void()> OnChange;

 private:
  std::unique_ptr<platform::Icon> handle_;
  int size_ = 0;
};

}  // namespace kanpyon
