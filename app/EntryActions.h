// What choosing an entry does, and the two picture routines the icon sheet shares.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/entries/Entry.h"
#include "platform/Platform.h"

namespace kanpyon {

class TBitmap;

// Draws a large icon into the bitmap at the top left, after sizing the bitmap to the system's
// large-icon size. No icon leaves the bitmap sized and otherwise as it was.
void DrawFileIcon(platform::Platform& platform, TBitmap& Bitmap, std::unique_ptr<platform::Icon> icon);

// Draws the shell's large icon for the path, from the source the menu takes its small one from,
// as DrawFileIcon does. The shell is asked away from the UI thread, whose messages run meanwhile
// (Platform::ShellFileIcons); false, with the bitmap untouched, when the program quits first.
bool GetFileIcon(platform::Platform& platform, TBitmap& Bitmap, std::string Path, platform::IconSource source);

// Replaces the clipboard's contents with a copy of the bitmap. EClipboardError when the
// clipboard cannot be opened, EOutOfResources when no copy of that size can be made; the
// clipboard keeps its contents then.
void CopyBitmapToClipboard(platform::Platform& platform, const TBitmap& Bitmap);

// The entry opened with the shell in open mode, its icon copied to the clipboard otherwise. No
// entry (one that is gone) does nothing.
void ActivateEntry(platform::Platform& platform, const Entry* entry, bool openMode);

}  // namespace kanpyon
