#include "app/MenuIcons.h"

#include <algorithm>

namespace kanpyon {

platform::IconSource IconSourceOf(const TPopRec& entry) {
  switch (entry.Kind) {
    case pkExe:
    case pkLnk:
    case pkUrl:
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
  requests_.clear();
  loader_->Cancel();
}

int TMenuIcons::Add(const TPopRec& entry, int depth) {
  const int image = images_.AddPending();
  requests_.emplace_back(depth, platform::IconRequest{image, entry.Path, IconSourceOf(entry)});
  return image;
}

void TMenuIcons::EndBuild() {
  std::stable_sort(requests_.begin(), requests_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<platform::IconRequest> ordered;
  ordered.reserve(requests_.size());
  for (auto& [depth, request] : requests_) ordered.push_back(std::move(request));
  requests_.clear();
  loader_->Load(build_, std::move(ordered));
}

void TMenuIcons::IconLoaded(std::uint32_t build, int image, const Pixels& pixels) {
  if (build == build_) images_.Fill(image, pixels);
}

void TMenuIcons::Wanted(const std::vector<int>& images) { loader_->Prefer(build_, images); }

}  // namespace kanpyon
