// The order a build gives a folder's entries: the one comparison every listing is sorted by.
#pragma once

#include "app/entries/Entry.h"

namespace kanpyon {

// Kind first (folders, programs, internet shortcuts, shortcuts, other files), then Explorer's
// order by the captions' sort keys. Captions of one key (they differ only in case, width or kana
// type) follow their upper-cased bytes, then their bytes, so the order never depends on the one
// the folder was listed in.
int CompareEntries(const Entry& a, const Entry& b);

}  // namespace kanpyon
