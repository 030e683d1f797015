// Shared pieces of the entry action and icon sheet tests: entries the way a build leaves them
// (paths, kinds and ownIcon flags as the menu build sets them), and pixel checks.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/entries/Entry.h"
#include "platform/testing/TestPlatform.h"
#include "ui/Cp932.h"

namespace kanpyon {

inline Entry FileEntry(const std::string& path, EntryKind kind, bool ownIcon) {
  Entry rec;
  rec.path = path;
  const std::size_t slash = cp932::LastBackslash(path);
  rec.caption = path.substr(slash + 1);
  const std::size_t dot = rec.caption.rfind('.');
  if (dot != std::string::npos) rec.ext = rec.caption.substr(dot + 1);
  rec.kind = kind;
  rec.ownIcon = ownIcon;
  return rec;
}

inline Entry FolderEntry(const std::string& path) { return FileEntry(path, EntryKind::Folder, false); }

// What the clipboard holds before a test, so a test sees whether it was kept.
inline Pixels EarlierClipboard() { return Pixels(3, 2, 0xFF123456); }

inline bool ClipboardUntouched(const testing::TestShell& shell) {
  return shell.clipboardWrites == 0 && shell.clipboard == EarlierClipboard();
}

// A 32 x 32 icon picture: the colour on the left half, transparent on the right.
inline Pixels LeftHalf(std::uint32_t colour) {
  Pixels half(32, 32, 0x00000000);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 16; ++x) half.At(x, y) = colour;
  }
  return half;
}

// Every pixel of the rectangle has the colour; the first that does not is reported.
inline ::testing::AssertionResult AreaIs(const Pixels& picture, int left, int top, int width, int height,
                                         std::uint32_t colour) {
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      if (picture.At(x, y) != colour) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                             << picture.At(x, y) << ", expected " << colour;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace kanpyon
