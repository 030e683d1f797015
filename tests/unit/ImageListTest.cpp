// The image list's pending images: an index at once, the picture later.
#include "ui/ImageList.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace kanpyon {
namespace {

TEST(ImageListTest, APendingImageIsBlankUntilFilledOnceAndFitted) {
  TImageList images(nullptr, 18, 18);
  images.Add(Pixels(18, 18, 0xFF102030));
  std::vector<int> filled;
  images.OnFilled = [&](int index) { filled.push_back(index); };
  const int pending = images.AddPending();
  EXPECT_EQ(pending, 1);
  EXPECT_EQ(images.Count(), 2);
  EXPECT_TRUE(images.Pending(pending));
  EXPECT_EQ(images.Image(pending), Pixels(18, 18, 0));

  EXPECT_TRUE(images.Fill(pending, Pixels(16, 16, 0xFF00FF00)));
  EXPECT_FALSE(images.Pending(pending));
  EXPECT_EQ(images.Image(pending).At(1, 1), 0xFF00FF00u);
  EXPECT_EQ(images.Image(pending).At(0, 0), 0u);
  EXPECT_EQ(filled, std::vector<int>{1});

  // Only a pending image takes a picture.
  EXPECT_FALSE(images.Fill(pending, Pixels(18, 18, 0xFFFFFFFF)));
  EXPECT_FALSE(images.Fill(0, Pixels(18, 18, 0xFFFFFFFF)));
  EXPECT_FALSE(images.Fill(2, Pixels(18, 18, 0xFFFFFFFF)));
  EXPECT_FALSE(images.Fill(-1, Pixels(18, 18, 0xFFFFFFFF)));
  EXPECT_EQ(images.Image(0).At(0, 0), 0xFF102030u);
  EXPECT_EQ(filled, std::vector<int>{1});
}

TEST(ImageListTest, APictureTakenFromTheListIsSharedAndOneOfAnotherSizeFitted) {
  TImageList images(nullptr, 18, 18);
  images.Add(Pixels(16, 16, 0xFF00FF00));
  EXPECT_EQ(images.Picture(images.AddPending()), nullptr);
  const std::shared_ptr<const Pixels> picture = images.Picture(0);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(images.Picture(images.Add(picture)), picture) << "copied";

  const int fitted = images.Add(std::make_shared<const Pixels>(16, 16, 0xFF0000FF));
  EXPECT_EQ(images.Image(fitted).width, 18);
  EXPECT_EQ(images.Image(fitted).At(1, 1), 0xFF0000FFu);
  EXPECT_EQ(images.Image(fitted).At(0, 0), 0u);
  EXPECT_THROW(images.Add(std::shared_ptr<const Pixels>()), std::invalid_argument);
}

TEST(ImageListTest, WantPassesOnThePendingImagesInOrder) {
  TImageList images(nullptr, 18, 18);
  images.Add(Pixels(18, 18, 0));
  for (int i = 0; i < 3; ++i) images.AddPending();
  images.Fill(2, Pixels{});
  std::vector<std::vector<int>> wanted;
  images.Want({3, 0, 2, 1, 7, -1});
  images.OnWanted = [&](const std::vector<int>& indices) { wanted.push_back(indices); };
  images.Want({3, 0, 2, 1, 7, -1});
  images.Want({0, 2});
  EXPECT_EQ(wanted, (std::vector<std::vector<int>>{{3, 1}})) << "nothing is asked for when nothing is pending";
}

}  // namespace
}  // namespace kanpyon
