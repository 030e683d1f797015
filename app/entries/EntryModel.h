// The entries of every tree the menu lists (the user folder, Favorites, the Desktop and any
// folder added beside them), as the last build found them. The menu, the icon sheet and the
// actions read it; none of them owns an entry. Each folder's entries stand together as one
// block, in the build's order (EntryOrder.h), so one folder can be listed again and its block
// replaced without touching the rest. The entries of all blocks are one list whose storage a
// build keeps for the next one.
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

// A build lists no more folders once it holds this many entries: far more than anyone browses in
// a menu, more than the largest trees users list (a link to a tree of 170,000 entries), and a few
// hundred megabytes at most, which a 32-bit program can hold.
constexpr std::size_t MaxBuildEntries = 250000;

// How the last build ended: every folder listed, or cut short. A folder not listed is still an
// entry; it has no block, so it is chosen (and opens in Explorer) rather than opened as a
// sub-menu.
enum class BuildEnd {
  Whole,
  TooManyEntries,  // MaxBuildEntries reached
  Closing,         // the program was asked to end (Platform::CloseWaiting)
};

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

// One folder's listing: its entries stand together in the model's list.
struct FolderBlock {
  RootIndex root = 0;
  EntryKey folder = NoEntry;  // the folder entry listed; NoEntry for the top of its root
  std::string path;           // the folder, with its trailing backslash
  std::size_t first = 0;      // where its entries start in the list
  std::size_t count = 0;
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

// Hears of each entry as the build finds it, in the order a menu shows them: a folder's entries
// one by one, each folder's own entries right after it. What a reader makes of every entry (its
// image, its menu item) is made here, once per entry, while the entry is at hand.
class EntryBuildSink {
 public:
  virtual ~EntryBuildSink() = default;
  // The entry has its key, root, parent, depth and caption; the sink sets its image and ownIcon.
  virtual void Found(const RootFolder& root, Entry& entry, const FileStamp& stamp) = 0;
};

class EntryModel {
 public:
  explicit EntryModel(platform::Platform& platform, std::size_t maxEntries = MaxBuildEntries)
      : platform_(platform), maxEntries_(maxEntries) {}
  EntryModel(const EntryModel&) = delete;
  EntryModel& operator=(const EntryModel&) = delete;

  // Lists the roots anew, in their order, each folder's sub-folders below it (a folder holds at
  // most 1,001 entries). A link (a junction or symbolic link) to a folder this build has listed
  // already, the folders above it among them, is listed but not followed, so each folder is
  // listed once however many links lead to it; a root is always listed. An entry found again
  // where the last build found it keeps its key. Before each folder the build looks whether to
  // stop (End): past MaxBuildEntries, or when the program is asked to end.
  void Rebuild(std::vector<RootFolder> roots, const FileFilter& filter, EntryBuildSink& sink);
  BuildEnd End() const { return end_; }

  const std::vector<Root>& Roots() const { return roots_; }
  // Every listing, in the build's order: a root's top first, a folder's own after its parent's.
  const std::vector<FolderBlock>& Blocks() const { return blocks_; }
  // Every entry of every root, in the build's order (block by block).
  std::span<const Entry> All() const { return entries_; }
  std::size_t Count() const { return entries_.size(); }
  // Visits every entry in the build's order.
  template <typename Visit>
  void ForEach(Visit&& visit) const {
    for (const Entry& entry : entries_) visit(entry);
  }
  // A listing's entries.
  std::span<const Entry> Listing(const FolderBlock& block) const {
    return std::span<const Entry>(entries_).subspan(block.first, block.count);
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
  struct PreviousListings;
  std::span<const Entry> Listing(BlockIndex block) const;

  platform::Platform& platform_;
  const std::size_t maxEntries_;
  BuildEnd end_ = BuildEnd::Whole;
  std::vector<Root> roots_;
  std::vector<FolderBlock> blocks_;
  std::vector<Entry> entries_;
  EntryKey nextKey_ = 0;
  // Where each key stands, made at the first lookup after a build.
  mutable std::unordered_map<EntryKey, std::size_t> places_;
  mutable bool placed_ = false;
};

}  // namespace kanpyon
