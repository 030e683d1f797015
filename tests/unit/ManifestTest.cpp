// The manifest declares the dpi awareness the program handles: everything is sized for the
// system dpi when it is made, and a change of monitor (WM_DPICHANGED) is not handled.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace kanpyon {
namespace {

std::string Manifest() {
  std::ifstream in(KANPYON_MANIFEST, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ManifestTest, TheProgramIsSystemAwareAndNotPerMonitor) {
  const std::string manifest = Manifest();
  ASSERT_FALSE(manifest.empty());
  EXPECT_NE(manifest.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true</dpiAware>"),
            std::string::npos);
  EXPECT_NE(
      manifest.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">system</dpiAwareness>"),
      std::string::npos);
  EXPECT_EQ(manifest.find("PerMonitor"), std::string::npos);
  EXPECT_EQ(manifest.find("permonitor"), std::string::npos);
}

}  // namespace
}  // namespace kanpyon
