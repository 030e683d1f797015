// HICON to straight-alpha pixels, and the owned icon the platform hands out.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/Platform.h"
#include "platform/win32/Handle.h"

namespace kanpyon::win32 {

// The icon's pixels at its own size: from its alpha channel when it has one, from its 1-bit mask
// otherwise (inverting pixels count as transparent). Empty when the handle is no icon.
Pixels IconPixels(HICON icon);

class OwnedIcon final : public platform::Icon {
 public:
  explicit OwnedIcon(IconHandle icon) : icon_(std::move(icon)) {}
  Pixels Render() const override { return IconPixels(icon_.Get()); }
  std::uint32_t Handle() const override {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(icon_.Get()));
  }

 private:
  IconHandle icon_;
};

}  // namespace kanpyon::win32
