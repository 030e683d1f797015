// A picture as plain memory: what crosses the platform interface for icons, images and the
// clipboard. 0xAARRGGBB, straight (not premultiplied) alpha, rows top-down.
#pragma once

#include <cstdint>
#include <vector>

namespace kanpyon {

constexpr std::uint32_t White = 0xFFFFFFFF;

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;

  Pixels() = default;
  Pixels(int w, int h, std::uint32_t fill) : width(w), height(h), argb(std::size_t(w) * std::size_t(h), fill) {}

  bool Empty() const { return width <= 0 || height <= 0; }
  std::uint32_t At(int x, int y) const { return argb[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
  std::uint32_t& At(int x, int y) { return argb[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
  bool operator==(const Pixels&) const = default;
};

}  // namespace kanpyon
