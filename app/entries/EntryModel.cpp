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
  return Listing(blocks_[static_cast<std::size_t>(block)]);
}

std::span<const Entry> EntryModel::TopOf(RootIndex root) const {
  return Listing(roots_.at(static_cast<std::size_t>(root)).block);
}

std::span<const Entry> EntryModel::EntriesIn(const Entry& folder) const { return Listing(folder.block); }

const Entry* EntryModel::Find(EntryKey key) const {
  if (key == NoEntry) return nullptr;
  if (!placed_) {
    places_.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) places_.emplace(entries_[i].key, i);
    placed_ = true;
  }
  const auto place = places_.find(key);
  return place == places_.end() ? nullptr : &entries_[place->second];
}

std::string EntryModel::PathOf(EntryKey key) const {
  const Entry* entry = Find(key);
  return entry ? entry->path : std::string();
}

}  // namespace kanpyon
