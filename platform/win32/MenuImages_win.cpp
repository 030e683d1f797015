#include "platform/win32/MenuImages_win.h"

#include "platform/win32/Wine_win.h"

namespace kanpyon::win32 {

bool SystemBlendsItemBitmaps() { return !UnderWine(); }

bool UseItemBitmaps(bool systemBlends, bool levelHasBreaks) { return systemBlends && !levelHasBreaks; }

bool SystemNarrowsItemsWithoutImages() { return UnderWine(); }

}  // namespace kanpyon::win32
