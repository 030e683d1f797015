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
  // A build caused by one new file must not blank every other picture. Files that the last
  // build did not list are left only by a build cut short, whose images are gone.
  for (auto listed = files_.begin(); listed != files_.end();) {
    File& file = listed->second;
    if (file.build != build_) {
      listed = files_.erase(listed);
      continue;
    }
    if (file.image < images_.Count()) file.picture = images_.Picture(file.image);
    ++listed;
  }
  ++build_;
  levels_.clear();
  loader_->Cancel();
}

int TMenuIcons::Add(const Entry& entry, int depth, const FileStamp& stamp) {
  const platform::IconSource source = IconSourceOf(entry);
  File& file = files_[entry.path];
  // A path listed twice in one build (never by a scan) fetches its icon again.
  const bool kept = file.picture && file.build != build_ && file.stamp == stamp && file.source == source;
  file.build = build_;
  if (kept) {
    file.image = images_.Add(file.picture);
    return file.image;
  }
  file.stamp = stamp;
  file.source = source;
  file.picture.reset();
  file.image = images_.AddPending();
  if (levels_.size() <= static_cast<std::size_t>(depth)) levels_.resize(static_cast<std::size_t>(depth) + 1);
  levels_[static_cast<std::size_t>(depth)].push_back(platform::IconRequest{file.image, entry.path, source});
  return file.image;
}

void TMenuIcons::EndBuild() {
  std::size_t count = 0;
  for (const auto& level : levels_) count += level.size();
  std::vector<platform::IconRequest> ordered;
  ordered.reserve(count);
  for (auto& level : levels_) std::move(level.begin(), level.end(), std::back_inserter(ordered));
  levels_.clear();
  std::erase_if(files_, [this](const auto& listed) { return listed.second.build != build_; });
  loader_->Load(build_, std::move(ordered));
}

void TMenuIcons::IconLoaded(std::uint32_t build, int image, const Pixels& pixels) {
  if (build == build_) images_.Fill(image, pixels);
}

void TMenuIcons::Wanted(const std::vector<int>& images) { loader_->Prefer(build_, images); }

}  // namespace kanpyon
