// The order both platforms' icon loaders fetch in.
#include "platform/IconQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace kanpyon {
namespace {

using platform::IconQueue;
using platform::IconRequest;

std::vector<IconRequest> Requests(const std::vector<int>& images) {
  std::vector<IconRequest> requests;
  for (const int image : images) requests.push_back({image, "C:\\" + std::to_string(image) + ".exe"});
  return requests;
}

// Takes everything; the images in the order taken.
std::vector<int> Drain(IconQueue& queue) {
  std::vector<int> images;
  while (auto job = queue.Take()) {
    EXPECT_EQ(job->request.path, "C:\\" + std::to_string(job->request.image) + ".exe");
    images.push_back(job->request.image);
  }
  return images;
}

TEST(IconQueueTest, PreferredImagesGoFirstTheLatestAheadAndEachImageOnce) {
  struct Case {
    const char* what;
    std::vector<std::vector<int>> preferred;  // one Prefer each, in order, after one Take
    std::vector<int> order;                   // of what is left after the first image
  };
  const Case cases[] = {
      {"nothing preferred", {}, {13, 14, 15, 16}},
      {"one opening", {{15, 16}}, {15, 16, 13, 14}},
      {"a later opening goes ahead", {{14}, {16, 15}}, {16, 15, 14, 13}},
      {"taken, unknown and repeated images are skipped", {{12, 99, 3, 14, 14}}, {14, 13, 15, 16}},
      {"an image preferred twice comes once", {{15}, {15, 13}}, {15, 13, 14, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IconQueue queue;
    queue.Load(7, Requests({12, 13, 14, 15, 16}));
    ASSERT_EQ(queue.Take()->request.image, 12);
    for (const auto& images : c.preferred) queue.Prefer(7, images);
    EXPECT_EQ(Drain(queue), c.order);
    EXPECT_TRUE(queue.Empty());
  }
}

TEST(IconQueueTest, JobsCarryTheirBuildAndAnotherBuildsPreferenceIsIgnored) {
  IconQueue queue;
  queue.Load(3, Requests({12, 13}));
  queue.Prefer(2, {13});
  const auto job = queue.Take();
  ASSERT_TRUE(job);
  EXPECT_EQ(job->build, 3u);
  EXPECT_EQ(job->request.image, 12);
}

TEST(IconQueueTest, LoadReplacesAndCancelDropsWhatIsPending) {
  IconQueue queue;
  queue.Load(1, Requests({12, 13, 14}));
  queue.Prefer(1, {14});
  queue.Load(2, Requests({12, 20}));
  EXPECT_FALSE(queue.Empty());
  EXPECT_EQ(Drain(queue), (std::vector<int>{12, 20})) << "the earlier build's preference went with it";
  queue.Load(3, Requests({12, 13}));
  queue.Cancel();
  EXPECT_TRUE(queue.Empty());
  EXPECT_FALSE(queue.Take());
  queue.Prefer(3, {13});
  EXPECT_FALSE(queue.Take());
}

}  // namespace
}  // namespace kanpyon
