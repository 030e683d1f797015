#include "app/entries/EntryModel.h"

#include "ui/Cp932.h"

namespace kanpyon {

bool FileFilter::Shows(const std::string& ext) const {
  if (ext.empty()) return display_.NoExtensionFiles;
  const std::string upper = cp932::UpperAscii(ext);
  if (upper == "EXE") return display_.ExeFiles;
  if (upper == "LNK") return display_.LnkFiles;
  if (upper == "URL") return display_.UrlFiles;
  for (int slot = 1; slot <= display_.ExtensionCount && slot <= ExtensionSlots; ++slot) {
    if (display_.Extensions[static_cast<std::size_t>(slot)] == upper) return true;
  }
  return false;
}

std::span<const Entry> EntryModel::Listing(BlockIndex block) const {
  if (block == NoBlock) return {};
  return blocks_[static_cast<std::size_t>(block)].entries;
}

std::span<const Entry> EntryModel::TopOf(RootIndex root) const {
  return Listing(roots_.at(static_cast<std::size_t>(root)).block);
}

std::span<const Entry> EntryModel::EntriesIn(const Entry& folder) const { return Listing(folder.block); }

const Entry* EntryModel::Find(EntryKey key) const {
  if (key == NoEntry) return nullptr;
  if (!placed_) {
    places_.reserve(count_);
    for (std::size_t block = 0; block < blocks_.size(); ++block) {
      const std::vector<Entry>& entries = blocks_[block].entries;
      for (std::size_t i = 0; i < entries.size(); ++i) places_.emplace(entries[i].key, std::pair{BlockIndex(block), i});
    }
    placed_ = true;
  }
  const auto place = places_.find(key);
  if (place == places_.end()) return nullptr;
  return &blocks_[static_cast<std::size_t>(place->second.first)].entries[place->second.second];
}

std::string EntryModel::PathOf(EntryKey key) const {
  const Entry* entry = Find(key);
  return entry ? entry->path : std::string();
}

}  // namespace kanpyon
