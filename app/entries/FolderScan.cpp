// A build of the entry model: each root's folder listed into a sorted block, then its entries
// handed to the sink one by one, each sub-folder listed as its own block right after its folder.
// Keys carry over from the last build folder by folder. Each folder is known by its identity,
// its path with the links on the way resolved; a link to a folder listed already is not
// followed, and before each folder the build looks whether to stop.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "app/entries/EntryModel.h"
#include "app/entries/EntryOrder.h"
#include "app/entries/ScanRules.h"
#include "ui/Cp932.h"

namespace kanpyon {

namespace {

namespace attr = platform::attr;

// A folder's list is cut once it holds more than this, so it keeps one entry more.
constexpr std::size_t CutAfter = 1000;

// Letters a..z upper-cased, but not the second byte of a double-byte character, or two
// different names (ア 83 41, ヂ 83 61) would become one.
std::string FoldedName(std::string_view name) {
  std::string folded(name);
  for (std::size_t i = 0; i < folded.size(); ++i) {
    const auto byte = static_cast<unsigned char>(folded[i]);
    if (cp932::IsLeadByte(byte)) {
      ++i;
    } else {
      folded[i] = static_cast<char>(cp932::UpperAsciiByte(byte));
    }
  }
  return folded;
}

// Who a folder really is: its resolved path, compared without regard to letter case.
std::string Identity(std::string path) {
  if (cp932::EndsWithBackslash(path)) path.pop_back();
  return FoldedName(path);
}

}  // namespace

// What the last build knew of its listings while a new one lists: each folder's entries by name,
// with their keys and the blocks of their own. The last build's entries are gone by then, so a
// build holds one model's entries at a time.
struct EntryModel::PreviousListings {
  struct Known {
    EntryKey key;  // NoEntry once a new entry has taken it
    BlockIndex block;
    std::uint32_t name;  // where its name starts in names
    std::uint32_t size;
  };

  // The blocks of the roots that are listed again.
  void Keep(const EntryModel& model, const std::vector<bool>& listedAgain) {
    blocks.clear();
    known.clear();
    names.clear();
    std::size_t entries = 0;
    std::size_t bytes = 0;
    for (const FolderBlock& block : model.blocks_) {
      if (!listedAgain[static_cast<std::size_t>(block.root)]) continue;
      entries += block.count;
      for (const Entry& entry : model.Listing(block)) bytes += entry.path.size() - block.path.size();
    }
    known.reserve(entries);
    names.reserve(bytes);
    blocks.reserve(model.blocks_.size());
    for (const FolderBlock& block : model.blocks_) {
      if (!listedAgain[static_cast<std::size_t>(block.root)]) {
        blocks.push_back({known.size(), 0});
        continue;
      }
      blocks.push_back({known.size(), block.count});
      for (const Entry& entry : model.Listing(block)) {
        // A block's entries lie in its folder: the path is the folder's and the name.
        const std::string_view name = std::string_view(entry.path).substr(block.path.size());
        known.push_back({entry.key, entry.block, static_cast<std::uint32_t>(names.size()),
                         static_cast<std::uint32_t>(name.size())});
        names.append(name);
      }
    }
  }

  std::span<Known> Block(BlockIndex block) {
    const auto [first, count] = blocks[static_cast<std::size_t>(block)];
    return std::span<Known>(known).subspan(first, count);
  }
  std::string_view Name(const Known& entry) const { return std::string_view(names).substr(entry.name, entry.size); }

  std::vector<std::pair<std::size_t, std::size_t>> blocks;  // each block's first entry and count
  std::vector<Known> known;
  std::string names;
};

class FolderScan {
 public:
  FolderScan(EntryModel& model, EntryModel::PreviousListings& previous, const FileFilter& filter, EntryBuildSink& sink)
      : model_(model), os_(model.platform_), previous_(previous), filter_(filter), sink_(sink) {}

  // The root's folder and everything below it; `previous` is the root's top block in the last
  // build, if it listed the same folder.
  BlockIndex ScanRoot(RootIndex root, BlockIndex previous) {
    root_ = root;
    return Scan(model_.roots_[static_cast<std::size_t>(root)].path, NoEntry, 0, {}, previous);
  }

  BuildEnd End() const { return end_; }

 private:
  // What the listing tells of each entry besides the entry itself, by its place in the block.
  struct Found {
    std::vector<bool> links;        // the entry is a reparse point
    std::vector<FileStamp> stamps;  // the file's size and last write
  };

  // An empty identity stands for a root, which is resolved once it is known to exist.
  BlockIndex Scan(const std::string& path, EntryKey folder, int depth, std::string identity, BlockIndex previous);
  BlockIndex List(const std::string& folder, EntryKey parent, int depth, Found& found);
  // Each entry's key; a folder found again holds its last listing in its block until it is listed.
  void CarryKeys(std::span<Entry> entries, std::size_t folder, BlockIndex previous);
  // Whether the build lists no more folders: asked before each one. The entries of the folders
  // listed so far are all handed to the sink all the same, so the menu holds every one of them.
  bool Stopped();
  // The block's entries; a sub-folder's listing may move them, so they are looked up afresh.
  std::span<Entry> EntriesOf(BlockIndex block) {
    const FolderBlock& listed = model_.blocks_[static_cast<std::size_t>(block)];
    return std::span<Entry>(model_.entries_).subspan(listed.first, listed.count);
  }

  EntryModel& model_;
  platform::Platform& os_;
  EntryModel::PreviousListings& previous_;
  const FileFilter& filter_;
  EntryBuildSink& sink_;
  RootIndex root_ = 0;
  // The identities of every folder this build has listed (those above the folder being listed
  // among them): a link to one of them is not followed. Links that lead to one folder twice would
  // list it twice, and a tree of such links would multiply with every level.
  std::unordered_set<std::string> listed_;
  BuildEnd end_ = BuildEnd::Whole;
};

bool FolderScan::Stopped() {
  if (end_ != BuildEnd::Whole) return true;
  if (model_.entries_.size() >= model_.maxEntries_) {
    end_ = BuildEnd::TooManyEntries;
  } else if (os_.CloseWaiting()) {
    end_ = BuildEnd::Closing;
  }
  return end_ != BuildEnd::Whole;
}

BlockIndex FolderScan::Scan(const std::string& path, EntryKey folder, int depth, std::string identity,
                            BlockIndex previous) {
  if (Stopped() || !os_.DirectoryExists(path)) return NoBlock;
  const std::string listed = cp932::EndsWithBackslash(path) ? path : path + '\\';
  if (identity.empty()) {
    const std::string resolved = os_.FinalPath(listed);
    identity = Identity(resolved.empty() ? listed : resolved);
  }
  listed_.insert(identity);
  Found found;
  const BlockIndex block = List(listed, folder, depth, found);
  CarryKeys(EntriesOf(block), listed.size(), previous);
  const RootFolder& root = model_.roots_[static_cast<std::size_t>(root_)];
  const std::size_t count = EntriesOf(block).size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = EntriesOf(block)[i];
    const BlockIndex before = std::exchange(entry.block, NoBlock);
    sink_.Found(root, entry, found.stamps[i]);
    if (entry.kind != EntryKind::Folder || Stopped()) continue;
    const std::string sub = entry.path;
    std::string subIdentity = identity + '\\' + FoldedName(entry.caption);
    if (found.links[i]) {
      const std::string resolved = os_.FinalPath(sub);
      if (!resolved.empty()) subIdentity = Identity(resolved);
      if (listed_.contains(subIdentity)) continue;
    }
    const BlockIndex own = Scan(sub, entry.key, depth + 1, std::move(subIdentity), before);
    EntriesOf(block)[i].block = own;
  }
  return block;
}

BlockIndex FolderScan::List(const std::string& folder, EntryKey parent, int depth, Found& found) {
  struct Listed {
    Entry entry;
    bool link;
    FileStamp stamp;
  };
  std::vector<Listed> listed;
  const bool filtered = model_.roots_[static_cast<std::size_t>(root_)].filtered;
  os_.FindFiles(folder + "*.*", [&](const platform::FoundEntry& item) {
    if (!PassesFindMask(item.attributes, ScanMask)) return true;
    if (item.name == "." || item.name == "..") return true;
    if (listed.size() > CutAfter) return false;
    Entry entry;
    // The find data carries the attributes, so no query per entry is needed.
    if (item.attributes & attr::Directory) {
      entry.caption = item.name;
      entry.kind = EntryKind::Folder;
    } else {
      std::string ext = FileExtension(item.name);
      if (filtered && !filter_.Shows(ext)) return true;
      entry.kind = FileKind(ext);
      entry.caption = FileCaption(item.name, entry.kind);
      entry.ext = std::move(ext);
    }
    entry.path = folder + item.name;
    entry.sortKey = os_.SortKey(entry.caption);
    listed.push_back(
        Listed{std::move(entry), (item.attributes & attr::ReparsePoint) != 0, FileStamp{item.size, item.writeTime}});
    return true;
  });
  // The one place a folder's entries are put in order. Sorted by position, so the sort moves
  // numbers and not entries of three strings.
  std::vector<std::size_t> order(listed.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return CompareEntries(listed[a].entry, listed[b].entry) < 0; });

  std::vector<Entry>& entries = model_.entries_;
  // No reserve: an exact one per folder would copy the whole list for every folder.
  model_.blocks_.push_back(FolderBlock{root_, parent, folder, entries.size(), listed.size()});
  found.links.reserve(listed.size());
  found.stamps.reserve(listed.size());
  for (const std::size_t i : order) {
    Entry& entry = entries.emplace_back(std::move(listed[i].entry));
    entry.root = root_;
    entry.parent = parent;
    entry.depth = depth;
    found.links.push_back(listed[i].link);
    found.stamps.push_back(listed[i].stamp);
  }
  return static_cast<BlockIndex>(model_.blocks_.size() - 1);
}

// An entry keeps its key when its folder's last listing holds its name. Most entries stand where
// they stood, so the names are compared in step; only a folder whose listing changed is looked up
// by name.
void FolderScan::CarryKeys(std::span<Entry> entries, std::size_t folder, BlockIndex previous) {
  const std::span<EntryModel::PreviousListings::Known> known =
      previous == NoBlock ? std::span<EntryModel::PreviousListings::Known>() : previous_.Block(previous);
  std::unordered_map<std::string_view, std::size_t> byName;
  std::size_t next = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string_view name = std::string_view(entries[i].path).substr(folder);
    std::size_t found = known.size();
    if (next < known.size() && previous_.Name(known[next]) == name) {
      found = next;
    } else if (!known.empty()) {
      if (byName.empty()) {
        for (std::size_t k = 0; k < known.size(); ++k) byName.emplace(previous_.Name(known[k]), k);
      }
      const auto named = byName.find(name);
      if (named != byName.end()) found = named->second;
    }
    if (found == known.size() || known[found].key == NoEntry) {
      entries[i].key = model_.nextKey_++;
      continue;
    }
    entries[i].key = known[found].key;
    entries[i].block = known[found].block;
    known[found].key = NoEntry;
    next = found + 1;
  }
}

void EntryModel::Rebuild(std::vector<RootFolder> roots, const FileFilter& filter, EntryBuildSink& sink) {
  // Each root listed again (the same kind of root, the same folder) takes its last listing's keys.
  std::vector<BlockIndex> previousTops(roots.size(), NoBlock);
  std::vector<bool> listedAgain(roots_.size(), false);
  for (std::size_t root = 0; root < roots.size(); ++root) {
    for (std::size_t before = 0; before < roots_.size(); ++before) {
      const Root& old = roots_[before];
      if (listedAgain[before] || old.block == NoBlock || old.kind != roots[root].kind || old.path != roots[root].path) {
        continue;
      }
      previousTops[root] = old.block;
      listedAgain[before] = true;
      break;
    }
  }
  PreviousListings previous;
  previous.Keep(*this, listedAgain);
  roots_.clear();
  blocks_.clear();
  // The entries go, their storage stays for this build's.
  entries_.clear();
  places_.clear();
  placed_ = false;
  for (RootFolder& folder : roots) roots_.push_back(Root{std::move(folder), NoBlock});

  end_ = BuildEnd::Whole;
  FolderScan scan(*this, previous, filter, sink);
  for (std::size_t root = 0; root < roots_.size(); ++root) {
    roots_[root].block = scan.ScanRoot(static_cast<RootIndex>(root), previousTops[root]);
  }
  end_ = scan.End();
}

}  // namespace kanpyon
