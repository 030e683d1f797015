// The order a build gives a folder's entries: the one comparison every listing is sorted by.
#pragma once

#include "app/entries/Entry.h"

namespace kanpyon {

// Kind first, then the upper-cased captions byte by byte as unsigned values, shorter first.
int CompareEntries(const Entry& a, const Entry& b);

}  // namespace kanpyon
