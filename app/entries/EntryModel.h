// The entries of every tree the menu lists (the user folder, Favorites, the Desktop and any
// folder added beside them), as the last build found them. The menu, the icon sheet and the
// actions read it; none of them owns an entry. Each folder's entries stand together as one
// block, in the build's order (EntryOrder.h), so one folder can be listed again and its block
// replaced without touching the rest.
#pragma once

#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/entries/Entry.h"
#include "platform/Platform.h"
#include "settings/DisplaySettings.h"

namespace kanpyon {

enum class RootKind { UserFolder, Favorites, Desktop, AddedFolder };

// One tree a build lists.
struct RootFolder {
  RootKind kind = RootKind::UserFolder;
  std::string path;
  // Lists only the files the display settings show (the user folder); folders always show.
  bool filtered = false;
};

struct Root : RootFolder {
  BlockIndex block = NoBlock;  // its top listing; none when the folder is not there
};

// One folder's listing.
struct FolderBlock {
  RootIndex root = 0;
  EntryKey folder = NoEntry;  // the folder entry listed; NoEntry for the top of its root
  std::string path;           // the folder, with its trailing backslash
  std::vector<Entry> entries;
};

// Which files of a filtered root a build lists.
class FileFilter {
 public:
  explicit FileFilter(const DisplaySettings& display) : display_(display) {}
  // By the file's extension (upper case, without the dot; empty for none).
  bool Shows(const std::string& ext) const;

 private:
  const DisplaySettings& display_;
};

// Gives each entry its image as the build finds it, in the order a menu shows them: a folder's
// entries one by one, each folder's own entries right after it.
class EntryImageSource {
 public:
  virtual ~EntryImageSource() = default;
  // The entry's image index; sets its ownIcon.
  virtual int ImageFor(const RootFolder& root, Entry& entry, const FileStamp& stamp) = 0;
};

class EntryModel {
 public:
  explicit EntryModel(platform::Platform& platform) : platform_(platform) {}
  EntryModel(const EntryModel&) = delete;
  EntryModel& operator=(const EntryModel&) = delete;

  // Lists the roots anew, in their order, each folder's sub-folders below it (a folder holds at
  // most 1,001 entries; a link back to a folder above it is listed but not followed). An entry
  // found again where the last build found it keeps its key.
  void Rebuild(std::vector<RootFolder> roots, const FileFilter& filter, EntryImageSource& images);

  const std::vector<Root>& Roots() const { return roots_; }
  // Every listing, in the build's order: a root's top first, a folder's own after its parent's.
  const std::vector<FolderBlock>& Blocks() const { return blocks_; }
  // The entries of every root.
  std::size_t Count() const { return count_; }
  // Visits every entry of every root in the build's order.
  template <typename Visit>
  void ForEach(Visit&& visit) const {
    for (const FolderBlock& block : blocks_) {
      for (const Entry& entry : block.entries) visit(entry);
    }
  }

  // The entries at the top of a root, and those of a folder entry: empty when none were listed.
  std::span<const Entry> TopOf(RootIndex root) const;
  std::span<const Entry> EntriesIn(const Entry& folder) const;

  // The entry of the key, or null once it is gone.
  const Entry* Find(EntryKey key) const;
  // Its full path; empty once it is gone.
  std::string PathOf(EntryKey key) const;
  // The folder entry it lies in, or null at the top of its root.
  const Entry* Parent(const Entry& entry) const { return Find(entry.parent); }

 private:
  friend class FolderScan;
  std::span<const Entry> Listing(BlockIndex block) const;

  platform::Platform& platform_;
  std::vector<Root> roots_;
  std::vector<FolderBlock> blocks_;
  std::size_t count_ = 0;
  EntryKey nextKey_ = 0;
  // Where each key stands, made at the first lookup after a build.
  mutable std::unordered_map<EntryKey, std::pair<BlockIndex, std::size_t>> places_;
  mutable bool placed_ = false;
};

}  // namespace kanpyon
