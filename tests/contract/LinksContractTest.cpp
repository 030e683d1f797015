// The resolved path of a folder, which the scan compares with the folders it is inside.
#include <gtest/gtest.h>

#include "tests/contract/Fixture.h"

namespace kanpyon::contract {
namespace {

TEST(LinksContractTest, FinalPathGivesTheStoredNamesWithoutATrailingBackslash) {
  Fixture f;
  f.AddFolder("Outer");
  f.AddFolder("Outer\\Inner");
  platform::Platform& os = f.Platform();
  const std::string root = os.FinalPath(f.Root());
  ASSERT_FALSE(root.empty());
  EXPECT_NE(root.back(), '\\');
  EXPECT_EQ(os.FinalPath(f.Root() + "\\"), root);
  EXPECT_EQ(os.FinalPath(f.PathOf("OUTER\\inner")), root + "\\Outer\\Inner");
  EXPECT_EQ(os.FinalPath(f.PathOf("Outer\\Inner\\")), root + "\\Outer\\Inner");
}

TEST(LinksContractTest, FinalPathOfAMissingFolderIsEmpty) {
  Fixture f;
  platform::Platform& os = f.Platform();
  EXPECT_EQ(os.FinalPath(f.PathOf("missing")), "");
  EXPECT_EQ(os.FinalPath(f.PathOf("missing\\deeper")), "");
  EXPECT_EQ(os.FinalPath(""), "");
}

}  // namespace
}  // namespace kanpyon::contract
