// The manifests of the two programs as the build writes them: each names its own machine, both
// declare the dpi awareness the program handles (everything is sized for the system dpi when it
// is made, and a change of monitor, WM_DPICHANGED, is not handled) and allow long paths.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace kanpyon {
namespace {

struct Program {
  const char* machine;
  const char* path;
  const char* architecture;  // as the manifest names the machine
};

const Program Programs[] = {
    {"x86", KANPYON_MANIFEST_X86, "x86"},
    {"x64", KANPYON_MANIFEST_X64, "amd64"},
};

std::string Read(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every processorArchitecture the manifest gives, in order.
std::vector<std::string> Architectures(const std::string& manifest) {
  const std::regex attribute("processorArchitecture=\"([^\"]*)\"");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(manifest.begin(), manifest.end(), attribute); it != std::sregex_iterator(); ++it) {
    found.push_back((*it)[1]);
  }
  return found;
}

TEST(ManifestTest, EachProgramNamesItsOwnMachineForItselfAndForTheCommonControls) {
  for (const Program& program : Programs) {
    SCOPED_TRACE(program.machine);
    const std::string manifest = Read(program.path);
    ASSERT_FALSE(manifest.empty());
    EXPECT_EQ(Architectures(manifest), (std::vector<std::string>{program.architecture, program.architecture}));
    EXPECT_EQ(manifest.find('@'), std::string::npos) << "a placeholder left unfilled";
    const auto controls = manifest.find("name=\"Microsoft.Windows.Common-Controls\"");
    ASSERT_NE(controls, std::string::npos);
    EXPECT_NE(manifest.find(std::string("processorArchitecture=\"") + program.architecture + "\"", controls),
              std::string::npos);
  }
}

TEST(ManifestTest, TheProgramIsSystemAwareAndNotPerMonitor) {
  for (const Program& program : Programs) {
    SCOPED_TRACE(program.machine);
    const std::string manifest = Read(program.path);
    ASSERT_FALSE(manifest.empty());
    EXPECT_NE(manifest.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true</dpiAware>"),
              std::string::npos);
    EXPECT_NE(
        manifest.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">system</dpiAwareness>"),
        std::string::npos);
    EXPECT_EQ(manifest.find("PerMonitor"), std::string::npos);
    EXPECT_EQ(manifest.find("permonitor"), std::string::npos);
  }
}

TEST(ManifestTest, LongPathsAreAllowedAmongTheWindowsSettings) {
  for (const Program& program : Programs) {
    SCOPED_TRACE(program.machine);
    const std::string manifest = Read(program.path);
    const auto settings = manifest.find("<windowsSettings>");
    const auto end = manifest.find("</windowsSettings>");
    const auto longPaths =
        manifest.find("<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true</longPathAware>");
    ASSERT_NE(longPaths, std::string::npos);
    EXPECT_LT(settings, longPaths);
    EXPECT_LT(longPaths, end);
  }
}

}  // namespace
}  // namespace kanpyon
