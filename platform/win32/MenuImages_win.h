// How a menu's images reach Windows, decided in this one place.
//
// Since Windows Vista a popup menu is drawn in the visual style only when none of its items uses
// HBMMENU_CALLBACK, owner drawing or a column break (the Windows shell team's blog, "Vista Style
// Menus, Part 1 - Adding icons to standard menus"); an item then shows its image from a 32-bit
// bitmap with premultiplied alpha in hbmpItem, blended by Windows (MENUITEMINFOW, hbmpItem, on
// learn.microsoft.com). Wine copies such a bitmap with BitBlt, which turns its transparent pixels
// black, so under Wine every image is drawn by the menu's owner window (HBMMENU_CALLBACK).
#pragma once

namespace kanpyon::win32 {

// Whether this system's menus blend an item's own 32-bit bitmap: false under Wine, which ntdll
// tells by exporting wine_get_version. Asked once.
bool SystemBlendsItemBitmaps();

// Whether a menu level gets its images as item bitmaps: where the system blends them and the
// level has no column breaks (which draw it in the classic style anyway, where the owner's
// drawing is the one known to blend).
bool UseItemBitmaps(bool systemBlends, bool levelHasBreaks);

// Whether this system's menus lay out an item without an image narrower by the image's width,
// though they draw its caption past the images as every other item's, so that its end is cut
// off: Wine's do. Windows keeps the room of the check marks and of the bitmaps on every item of
// a menu (MNS_NOCHECK and MNS_CHECKORBMP,
// https://learn.microsoft.com/windows/win32/api/winuser/ns-winuser-menuinfo).
bool SystemNarrowsItemsWithoutImages();

}  // namespace kanpyon::win32
