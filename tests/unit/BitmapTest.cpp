#include "ui/Bitmap.h"

#include <gtest/gtest.h>

#include "ui/Errors.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

TEST(BitmapTest, SizeBeyondTheLimitIsRefusedWithTheUsersMessage) {
  TBitmap bitmap;
  bitmap.SetWidth(65536);
  try {
    bitmap.SetHeight(static_cast<int>(TBitmap::MaxPixels / 65536 + 1));
    ADD_FAILURE() << "no error";
  } catch (const EOutOfResources& e) {
    EXPECT_STREQ(e.what(), text::BitmapTooLarge);
  }
  EXPECT_EQ(bitmap.Width(), 65536);
  EXPECT_EQ(bitmap.Height(), 0);
}

}  // namespace
}  // namespace kanpyon
