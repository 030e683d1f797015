// One file or folder of a tree the menu lists, as a build found it.
#pragma once

#include <cstdint>
#include <string>

namespace kanpyon {

// In the order a folder lists them: folders first, then programs, internet shortcuts,
// shortcuts and every other file.
enum class EntryKind : int { Folder = 1, Exe = 2, Url = 3, Lnk = 4, Other = 5 };

// Names one entry for as long as it lives: a build that finds the same file or folder at the
// same place of the same tree again gives it the same key; a key is never given to another entry.
using EntryKey = int;
constexpr EntryKey NoEntry = -1;

// Which tree an entry belongs to: its place in the model's list of roots.
using RootIndex = int;

// A folder's listing within a build: the index of its block in the model.
using BlockIndex = int;
constexpr BlockIndex NoBlock = -1;

struct Entry {
  std::string path;     // folder path + name as enumerated; a folder has no trailing backslash
  std::string caption;  // the name shown: a shortcut's without its extension
  std::string ext;      // upper case, without the dot
  // The caption's key in Explorer's order (Platform::SortKey), made once as the build finds it.
  std::string sortKey;
  EntryKind kind = EntryKind::Other;
  // Its image is the shell's icon of this very file, not one its extension shares.
  bool ownIcon = false;
  int image = -1;  // the image list's index
  EntryKey key = NoEntry;
  RootIndex root = 0;
  EntryKey parent = NoEntry;  // the folder entry it lies in; NoEntry at the top of its root
  int depth = 0;              // folders between the top of its root and it
  // A folder's own entries, when it was listed (not for a link back to a folder above it).
  BlockIndex block = NoBlock;
};

// What tells whether a file is the one an earlier build fetched the icon of.
struct FileStamp {
  std::uint64_t size = 0;
  std::uint64_t writeTime = 0;
  bool operator==(const FileStamp&) const = default;
};

}  // namespace kanpyon
