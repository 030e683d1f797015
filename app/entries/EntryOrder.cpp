#include "app/entries/EntryOrder.h"

#include <algorithm>

#include "ui/Cp932.h"

namespace kanpyon {

// Upper-cases byte by byte while comparing: a sort calls this often enough that copying both
// names each time would show. Names in one folder often share a long start, whose equal bytes
// need no upper-casing.
int CompareEntries(const Entry& a, const Entry& b) {
  if (a.kind != b.kind) return static_cast<int>(a.kind) - static_cast<int>(b.kind);
  const std::size_t common = std::min(a.caption.size(), b.caption.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (a.caption[i] == b.caption[i]) continue;
    const int left = cp932::UpperAsciiByte(static_cast<unsigned char>(a.caption[i]));
    const int right = cp932::UpperAsciiByte(static_cast<unsigned char>(b.caption[i]));
    if (left != right) return left - right;
  }
  return static_cast<int>(a.caption.size()) - static_cast<int>(b.caption.size());
}

}  // namespace kanpyon
