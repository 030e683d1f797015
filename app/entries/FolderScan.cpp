// A build of the entry model: each root's folder listed into a sorted block, then its entries
// given their images one by one, each sub-folder listed as its own block right after its
// folder's image. Keys carry over from the last build folder by folder.
#include <algorithm>
#include <string_view>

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

class FolderScan {
 public:
  FolderScan(EntryModel& model, std::vector<FolderBlock> previous, const FileFilter& filter, EntryImageSource& images)
      : model_(model), os_(model.platform_), previous_(std::move(previous)), filter_(filter), images_(images) {}

  // The root's folder and everything below it; `previous` is the root's top block in the last
  // build, if it listed the same folder.
  BlockIndex ScanRoot(RootIndex root, BlockIndex previous) {
    root_ = root;
    return Scan(model_.roots_[static_cast<std::size_t>(root)].path, NoEntry, 0, {}, previous);
  }

 private:
  // What the listing tells of each entry besides the entry itself, by its place in the block.
  struct Found {
    std::vector<bool> links;                 // the entry is a reparse point
    std::vector<FileStamp> stamps;           // the file's size and last write
    std::vector<BlockIndex> previousBlocks;  // a folder's own block in the last build
  };

  // An empty identity stands for a root, which is resolved once it is known to exist.
  BlockIndex Scan(const std::string& path, EntryKey folder, int depth, std::string identity, BlockIndex previous);
  BlockIndex List(const std::string& folder, EntryKey parent, int depth, Found& found);
  void CarryKeys(std::vector<Entry>& entries, BlockIndex previous, std::vector<BlockIndex>& previousBlocks);
  bool IsAncestor(const std::string& identity) const {
    return std::find(ancestors_.begin(), ancestors_.end(), identity) != ancestors_.end();
  }
  std::vector<Entry>& EntriesOf(BlockIndex block) { return model_.blocks_[static_cast<std::size_t>(block)].entries; }

  EntryModel& model_;
  platform::Platform& os_;
  std::vector<FolderBlock> previous_;
  const FileFilter& filter_;
  EntryImageSource& images_;
  RootIndex root_ = 0;
  // The folders being scanned, root first: a link back to one of them is not followed again.
  std::vector<std::string> ancestors_;
};

BlockIndex FolderScan::Scan(const std::string& path, EntryKey folder, int depth, std::string identity,
                            BlockIndex previous) {
  if (!os_.DirectoryExists(path)) return NoBlock;
  const std::string listed = cp932::EndsWithBackslash(path) ? path : path + '\\';
  if (identity.empty()) {
    const std::string resolved = os_.FinalPath(listed);
    identity = Identity(resolved.empty() ? listed : resolved);
  }
  Found found;
  const BlockIndex block = List(listed, folder, depth, found);
  CarryKeys(EntriesOf(block), previous, found.previousBlocks);
  // An exception ends the whole scan, and this object with it, so no guard is needed here.
  ancestors_.push_back(identity);
  const RootFolder& root = model_.roots_[static_cast<std::size_t>(root_)];
  const std::size_t count = EntriesOf(block).size();
  for (std::size_t i = 0; i < count; ++i) {
    // Looked up afresh each time: scanning a sub-folder adds blocks.
    Entry& entry = EntriesOf(block)[i];
    entry.image = images_.ImageFor(root, entry, found.stamps[i]);
    if (entry.kind != EntryKind::Folder) continue;
    const std::string sub = entry.path;
    std::string subIdentity = identity + '\\' + FoldedName(entry.caption);
    if (found.links[i]) {
      const std::string resolved = os_.FinalPath(sub);
      if (!resolved.empty()) subIdentity = Identity(resolved);
    }
    if (IsAncestor(subIdentity)) continue;
    const BlockIndex own = Scan(sub, entry.key, depth + 1, std::move(subIdentity), found.previousBlocks[i]);
    EntriesOf(block)[i].block = own;
  }
  ancestors_.pop_back();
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

  FolderBlock block{root_, parent, folder, {}};
  block.entries.reserve(listed.size());
  found.links.reserve(listed.size());
  found.stamps.reserve(listed.size());
  for (const std::size_t i : order) {
    Entry& entry = block.entries.emplace_back(std::move(listed[i].entry));
    entry.root = root_;
    entry.parent = parent;
    entry.depth = depth;
    found.links.push_back(listed[i].link);
    found.stamps.push_back(listed[i].stamp);
  }
  model_.count_ += block.entries.size();
  model_.blocks_.push_back(std::move(block));
  return static_cast<BlockIndex>(model_.blocks_.size() - 1);
}

// Both listings are in the build's order, so one walk over the two pairs the entries found
// again; only entries that sort alike are compared by path.
void FolderScan::CarryKeys(std::vector<Entry>& entries, BlockIndex previous, std::vector<BlockIndex>& previousBlocks) {
  previousBlocks.assign(entries.size(), NoBlock);
  std::vector<Entry> none;
  std::vector<Entry>& before = previous == NoBlock ? none : previous_[static_cast<std::size_t>(previous)].entries;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < entries.size()) {
    const int order = j < before.size() ? CompareEntries(entries[i], before[j]) : -1;
    if (order < 0) {
      entries[i++].key = model_.nextKey_++;
    } else if (order > 0) {
      ++j;
    } else {
      std::size_t iEnd = i;
      while (iEnd < entries.size() && CompareEntries(entries[iEnd], before[j]) == 0) ++iEnd;
      std::size_t jEnd = j;
      while (jEnd < before.size() && CompareEntries(before[jEnd], entries[i]) == 0) ++jEnd;
      for (; i < iEnd; ++i) {
        const auto same = std::find_if(
            before.begin() + static_cast<std::ptrdiff_t>(j), before.begin() + static_cast<std::ptrdiff_t>(jEnd),
            [&](const Entry& old) { return old.key != NoEntry && old.path == entries[i].path; });
        if (same == before.begin() + static_cast<std::ptrdiff_t>(jEnd)) {
          entries[i].key = model_.nextKey_++;
          continue;
        }
        entries[i].key = same->key;
        previousBlocks[i] = same->block;
        same->key = NoEntry;
      }
      j = jEnd;
    }
  }
  // The last build's listing of this folder has done its part.
  std::vector<Entry>().swap(before);
}

void EntryModel::Rebuild(std::vector<RootFolder> roots, const FileFilter& filter, EntryImageSource& images) {
  std::vector<Root> previousRoots = std::move(roots_);
  std::vector<FolderBlock> previousBlocks = std::move(blocks_);
  roots_.clear();
  blocks_.clear();
  count_ = 0;
  places_.clear();
  placed_ = false;
  for (RootFolder& folder : roots) roots_.push_back(Root{std::move(folder), NoBlock});

  FolderScan scan(*this, std::move(previousBlocks), filter, images);
  for (std::size_t root = 0; root < roots_.size(); ++root) {
    BlockIndex previous = NoBlock;
    for (Root& before : previousRoots) {
      if (before.block == NoBlock || before.kind != roots_[root].kind || before.path != roots_[root].path) continue;
      previous = before.block;
      before.block = NoBlock;
      break;
    }
    const BlockIndex top = scan.ScanRoot(static_cast<RootIndex>(root), previous);
    roots_[root].block = top;
  }
}

}  // namespace kanpyon
