#include "app/entries/Entry.h"

#include <algorithm>

#include "ui/Cp932.h"

namespace kanpyon {

// Upper-cases byte by byte while comparing: a sort calls this often enough that copying both
// names each time would show. Names in one folder often share a long start, whose equal bytes
// need no upper-casing.
int ComparePopRec(const TPopRec& a, const TPopRec& b) {
  if (a.Kind != b.Kind) return a.Kind - b.Kind;
  const std::size_t common = std::min(a.Name.size(), b.Name.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (a.Name[i] == b.Name[i]) continue;
    const int left = cp932::UpperAsciiByte(static_cast<unsigned char>(a.Name[i]));
    const int right = cp932::UpperAsciiByte(static_cast<unsigned char>(b.Name[i]));
    if (left != right) return left - right;
  }
  return static_cast<int>(a.Name.size()) - static_cast<int>(b.Name.size());
}

}  // namespace kanpyon
