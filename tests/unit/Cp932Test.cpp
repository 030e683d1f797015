#include "ui/Cp932.h"

#include <gtest/gtest.h>

namespace kanpyon::cp932 {
namespace {

// 表 is 95 5C: its second byte is a backslash byte, but no backslash.
const std::string Hyo = "\x95\x5C";

TEST(Cp932Test, LastBackslashSkipsSecondBytes) {
  struct Case {
    std::string path;
    std::size_t expected;
  };
  const Case cases[] = {
      {"C:\\X\\" + Hyo, 4},
      {"C:\\X\\" + Hyo + "\\", 7},
      {Hyo, std::string::npos},
      {"", std::string::npos},
      {"\\", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(LastBackslash(c.path), c.expected);
  }
  EXPECT_FALSE(EndsWithBackslash("C:\\" + Hyo));
  EXPECT_TRUE(EndsWithBackslash("C:\\" + Hyo + "\\"));
}

TEST(Cp932Test, UpperAsciiChangesOnlyLowerCaseLetterBytes) {
  // The second byte of a double-byte character in a..z is changed too.
  EXPECT_EQ(UpperAscii("abc.Txt_\x82\x61z{"), "ABC.TXT_\x82\x41Z{");
}

}  // namespace
}  // namespace kanpyon::cp932
