// The order an icon loader fetches in, shared by the loaders of both platforms: the images a menu
// shows right now first (the latest opening ahead of earlier ones), then the build's requests in
// their order, each image once. Not thread-safe: a loader keeps it under its own lock.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Platform.h"

namespace kanpyon::platform {

class IconQueue {
 public:
  struct Job {
    std::uint32_t build = 0;
    IconRequest request;
  };

  // Replaces everything pending with the build's requests.
  void Load(std::uint32_t build, std::vector<IconRequest> requests) {
    Cancel();
    build_ = build;
    requests_ = std::move(requests);
    taken_.assign(requests_.size(), false);
    if (requests_.empty()) return;
    // A build's images are one run of indices, so a table from the first one finds a request.
    const auto [low, high] = std::minmax_element(requests_.begin(), requests_.end(),
                                                 [](const IconRequest& a, const IconRequest& b) { return a.image < b.image; });
    first_ = low->image;
    positions_.assign(static_cast<std::size_t>(high->image - first_) + 1, None);
    for (std::size_t i = 0; i < requests_.size(); ++i) positions_[static_cast<std::size_t>(requests_[i].image - first_)] = i;
    left_ = requests_.size();
  }

  void Cancel() {
    requests_.clear();
    taken_.clear();
    positions_.clear();
    preferred_.clear();
    next_ = left_ = 0;
  }

  // Puts the build's images that are still pending before everything else, in the given order.
  void Prefer(std::uint32_t build, const std::vector<int>& images) {
    if (build != build_ || left_ == 0) return;
    std::vector<std::size_t> ahead;
    for (const int image : images) {
      const std::size_t position = PositionOf(image);
      if (position != None && !taken_[position]) ahead.push_back(position);
    }
    preferred_.insert(preferred_.begin(), ahead.begin(), ahead.end());
  }

  bool Empty() const { return left_ == 0; }

  // The next request, taken off the queue.
  std::optional<Job> Take() {
    while (!preferred_.empty()) {
      const std::size_t position = preferred_.front();
      preferred_.pop_front();
      if (!taken_[position]) return TakeAt(position);
    }
    for (; next_ < requests_.size(); ++next_) {
      if (!taken_[next_]) return TakeAt(next_++);
    }
    return std::nullopt;
  }

 private:
  static constexpr std::size_t None = static_cast<std::size_t>(-1);

  std::size_t PositionOf(int image) const {
    if (image < first_ || image - first_ >= static_cast<int>(positions_.size())) return None;
    return positions_[static_cast<std::size_t>(image - first_)];
  }

  Job TakeAt(std::size_t position) {
    taken_[position] = true;
    --left_;
    return Job{build_, std::move(requests_[position])};
  }

  std::uint32_t build_ = 0;
  std::vector<IconRequest> requests_;
  std::vector<bool> taken_;
  int first_ = 0;                                   // the lowest image requested
  std::vector<std::size_t> positions_;              // image - first_ to its request, or None
  std::deque<std::size_t> preferred_;               // positions, the next to take first
  std::size_t next_ = 0;                            // no request before it is left in order
  std::size_t left_ = 0;
};

}  // namespace kanpyon::platform
