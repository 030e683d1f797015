// One folder of a menu tree: its entries into the registry as a sorted block, then the block
// into menu items, each sub-folder scanned as its item's sub-menu.
#include <algorithm>
#include <string_view>

#include "app/entries/ScanRules.h"
#include "app/MainForm.h"
#include "ui/Cp932.h"

namespace kanpyon {

namespace {

namespace attr = platform::attr;

// A folder's list is cut once it holds more than this, so it keeps one entry more.
constexpr std::size_t CutAfter = 1000;
constexpr int FolderImage = 11;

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

class FolderScan {
 public:
  FolderScan(TForm1& form, bool filter) : form_(form), filter_(filter) {}

  // An empty identity stands for a root, which is resolved once it is known to exist. The
  // folder's items go into parent (the top level when null), `depth` sub-menus down.
  void Scan(const std::string& path, TMenuItem* parent, std::string identity, int depth);

 private:
  struct Block {
    std::size_t start = 0;
    std::size_t end = 0;
    std::vector<bool> links;  // per position from start: the entry is a reparse point
    std::vector<FileStamp> stamps;  // per position from start: the file's size and last write
  };

  Block Register(const std::string& folder);
  void MakeItems(const Block& block, TMenuItem* parent, const std::string& identity, int depth);
  int ChooseImage(TPopRec& entry, int depth, const FileStamp& stamp);
  bool IsAncestor(const std::string& identity) const;
  TClickEvent ClickHandler() {
    TForm1* form = &form_;
    return [form](TMenuItem& sender) { form->ItemClick(sender); };
  }

  TForm1& form_;
  const bool filter_;
  // The folders being scanned, root first: a link back to one of them is not followed again.
  std::vector<std::string> ancestors_;
};

void FolderScan::Scan(const std::string& path, TMenuItem* parent, std::string identity, int depth) {
  platform::Platform& os = form_.Platform();
  if (!os.DirectoryExists(path)) return;
  const std::string folder = cp932::EndsWithBackslash(path) ? path : path + '\\';
  if (identity.empty()) {
    const std::string resolved = os.FinalPath(folder);
    identity = Identity(resolved.empty() ? folder : resolved);
  }
  const Block block = Register(folder);
  // An exception ends the whole scan, and this object with it, so no guard is needed here.
  ancestors_.push_back(identity);
  MakeItems(block, parent, identity, depth);
  ancestors_.pop_back();
}

FolderScan::Block FolderScan::Register(const std::string& folder) {
  struct Found {
    TPopRec entry;
    bool link;
    FileStamp stamp;
  };
  std::vector<Found> found;
  form_.Platform().FindFiles(folder + "*.*", [&](const platform::FoundEntry& item) {
    if (!PassesFindMask(item.attributes, ScanMask)) return true;
    if (item.name == "." || item.name == "..") return true;
    if (found.size() > CutAfter) return false;
    TPopRec entry;
    // The find data carries the attributes, so no query per entry is needed.
    if (item.attributes & attr::Directory) {
      entry.Name = item.name;
      entry.Kind = pkFolder;
    } else {
      std::string ext = FileExtension(item.name);
      if (filter_ && !form_.IsShownExtension(ext)) return true;
      entry.Kind = FileKind(ext);
      entry.Name = FileCaption(item.name, entry.Kind);
      entry.Ext = std::move(ext);
    }
    entry.Path = folder + item.name;
    found.push_back(
        Found{std::move(entry), (item.attributes & attr::ReparsePoint) != 0, FileStamp{item.size, item.writeTime}});
    return true;
  });
  // Sorted by position, so the sort moves numbers and not records of three strings.
  std::vector<std::size_t> order(found.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return ComparePopRec(found[a].entry, found[b].entry) < 0; });

  std::vector<TPopRec>& list = *form_.PopList;
  Block block;
  block.start = list.size();
  // No reserve on the registry: an exact one per folder would copy it whole for every folder.
  block.links.reserve(found.size());
  block.stamps.reserve(found.size());
  for (const std::size_t i : order) {
    list.push_back(std::move(found[i].entry));
    block.links.push_back(found[i].link);
    block.stamps.push_back(found[i].stamp);
  }
  block.end = list.size();
  return block;
}

void FolderScan::MakeItems(const Block& block, TMenuItem* parent, const std::string& identity, int depth) {
  // The column breaks are the level's layout on the monitor it opens on (TForm1::LayOutLevel).
  for (std::size_t pos = block.start; pos < block.end; ++pos) {
    // Looked up afresh each time: scanning a sub-folder grows the registry.
    TPopRec& entry = (*form_.PopList)[pos];
    auto item = std::make_unique<TMenuItem>(entry.Name, static_cast<int>(pos));
    item->Entry = true;
    item->ImageIndex = ChooseImage(entry, depth, block.stamps[pos - block.start]);
    const bool folder = entry.Kind == pkFolder;
    if (!folder) item->OnClick = ClickHandler();
    TMenuItem& placed = parent ? parent->Add(std::move(item))
                               : form_.PopupMenu1.Items().Insert(static_cast<int>(pos - block.start), std::move(item));
    if (!folder) continue;

    const std::string path = entry.Path;
    std::string sub = identity + '\\' + FoldedName(entry.Name);
    if (block.links[pos - block.start]) {
      const std::string resolved = form_.Platform().FinalPath(path);
      if (!resolved.empty()) sub = Identity(resolved);
    }
    if (!IsAncestor(sub)) Scan(path, &placed, std::move(sub), depth + 1);
    if (placed.Count() == 0) placed.OnClick = ClickHandler();
  }
}

int FolderScan::ChooseImage(TPopRec& entry, int depth, const FileStamp& stamp) {
  if (entry.Kind == pkFolder) {
    entry.OwnIcon = false;
    return FolderImage;
  }
  // EXE, URL and LNK files usually have icons of their own, so only other files share.
  const int cached = entry.Kind == pkOther ? form_.KindSearch(entry.Ext) : -1;
  if (cached != -1) {
    entry.OwnIcon = false;
    return cached;
  }
  const int index = form_.Icons.Add(entry, depth, stamp);
  form_.KindAdd(entry.Ext, index);
  entry.OwnIcon = true;
  return index;
}

bool FolderScan::IsAncestor(const std::string& identity) const {
  return std::find(ancestors_.begin(), ancestors_.end(), identity) != ancestors_.end();
}

}  // namespace

void TForm1::ScanFolder(const std::string& path, TMenuItem* parent, bool Filter) {
  // The sub-menus between the top level and the parent's items.
  int depth = 0;
  for (const TMenuItem* level = parent; level && level->Parent(); level = level->Parent()) ++depth;
  FolderScan(*this, Filter).Scan(path, parent, {}, depth);
}

bool TForm1::IsShownExtension(const std::string& ext) const {
  if (ext.empty()) return SysDat.NonFile;
  const std::string upper = cp932::UpperAscii(ext);
  if (upper == "EXE") return SysDat.ExeFile;
  if (upper == "LNK") return SysDat.LnkFile;
  if (upper == "URL") return SysDat.UrlFile;
  for (int slot = 1; slot <= SysDat.KindCount && slot <= KindSlots; ++slot) {
    if (SysDat.Kinds[static_cast<std::size_t>(slot)] == upper) return true;
  }
  return false;
}

}  // namespace kanpyon
