#include "app/MenuIcons.h"

#include <algorithm>
#include <iterator>

namespace kanpyon {

platform::IconSource IconSourceOf(const Entry& entry) {
  switch (entry.kind) {
    case EntryKind::Exe:
    case EntryKind::Lnk:
    case EntryKind::Url:
      return platform::IconSource::OwnFile;
    default:
      return platform::IconSource::Name;
  }
}

TMenuIcons::TMenuIcons(platform::Platform& platform, TImageList& images)
    : images_(images), loader_(platform.CreateIconLoader(*this)) {
  images_.OnWanted = [this](const std::vector<int>& wanted) { Wanted(wanted); };
}

TMenuIcons::~TMenuIcons() {
  images_.OnWanted = nullptr;
  // The loader goes first, so nothing arrives at a sink that is being destroyed.
  loader_.reset();
}

void TMenuIcons::BeginBuild() {
  ++build_;
  levels_.clear();
  loader_->Cancel();
  // A build caused by one new file must not blank every other picture.
  kept_.clear();
  for (auto& [image, file] : built_) {
    if (image < images_.Count() && !images_.Pending(image)) kept_.emplace(std::move(file), images_.Image(image));
  }
  built_.clear();
}

int TMenuIcons::Add(const Entry& entry, int depth, const FileStamp& stamp) {
  FileKey file{entry.path, stamp.size, stamp.writeTime, IconSourceOf(entry)};
  const auto kept = kept_.find(file);
  if (kept != kept_.end()) {
    const int image = images_.Add(kept->second);
    built_.emplace_back(image, std::move(file));
    return image;
  }
  const int image = images_.AddPending();
  built_.emplace_back(image, std::move(file));
  if (levels_.size() <= static_cast<std::size_t>(depth)) levels_.resize(static_cast<std::size_t>(depth) + 1);
  levels_[static_cast<std::size_t>(depth)].push_back(platform::IconRequest{image, entry.path, IconSourceOf(entry)});
  return image;
}

void TMenuIcons::EndBuild() {
  std::size_t count = 0;
  for (const auto& level : levels_) count += level.size();
  std::vector<platform::IconRequest> ordered;
  ordered.reserve(count);
  for (auto& level : levels_) std::move(level.begin(), level.end(), std::back_inserter(ordered));
  levels_.clear();
  kept_.clear();
  loader_->Load(build_, std::move(ordered));
}

void TMenuIcons::IconLoaded(std::uint32_t build, int image, const Pixels& pixels) {
  if (build == build_) images_.Fill(image, pixels);
}

void TMenuIcons::Wanted(const std::vector<int>& images) { loader_->Prefer(build_, images); }

}  // namespace kanpyon
