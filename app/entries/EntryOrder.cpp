#include "app/entries/EntryOrder.h"

#include <algorithm>

#include "ui/Cp932.h"

namespace kanpyon {

namespace {

// Upper-cases byte by byte while comparing: names in one folder often share a long start, whose
// equal bytes need no upper-casing.
int CompareUpperCased(const std::string& a, const std::string& b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (a[i] == b[i]) continue;
    const int left = cp932::UpperAsciiByte(static_cast<unsigned char>(a[i]));
    const int right = cp932::UpperAsciiByte(static_cast<unsigned char>(b[i]));
    if (left != right) return left - right;
  }
  return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

}  // namespace

int CompareEntries(const Entry& a, const Entry& b) {
  if (a.kind != b.kind) return static_cast<int>(a.kind) - static_cast<int>(b.kind);
  if (const int order = a.sortKey.compare(b.sortKey); order != 0) return order;
  if (const int order = CompareUpperCased(a.caption, b.caption); order != 0) return order;
  return a.caption.compare(b.caption);
}

}  // namespace kanpyon
