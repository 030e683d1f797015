// The art converter checks every source it draws from: a scaled source with a wrong size, a
// palette of its own or pictures in another order stops the build with the file and the fault.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kanpyon {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

class ArtcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("artc-test-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "out");
    fs::copy(KANPYON_ASSETS, root_ / "assets");
  }
  void TearDown() override { fs::remove_all(root_); }

  // Replaces the first occurrence of `from` in an asset.
  void Edit(const std::string& asset, const std::string& from, const std::string& to) {
    const fs::path file = root_ / "assets" / asset;
    std::string text = ReadAll(file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << asset << " holds no \"" << from << "\"";
    text.replace(at, from.size(), to);
    WriteAll(file, text);
  }

  // Runs the converter; its exit code, and what it wrote to stderr in `message`.
  int Run() {
    const fs::path log = root_ / "artc.log";
    const std::string command = std::string("'") + KANPYON_ARTC + "' '" + (root_ / "assets").string() + "' '" +
                                (root_ / "out").string() + "' 2>'" + log.string() + "'";
    const int status = std::system(command.c_str());
    message = ReadAll(log);
    return status;
  }

  fs::path Out(const std::string& file) const { return root_ / "out" / file; }

  std::string message;

 private:
  fs::path root_;
};

std::uint32_t U16(const std::string& bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}
std::uint32_t U32(const std::string& bytes, std::size_t at) { return U16(bytes, at) | U16(bytes, at + 2) << 16; }

TEST_F(ArtcTest, TheAssetsMakeAnIconOfEverySizeWithTheSixteenColourMainOneFirstAndThreeStrips) {
  ASSERT_EQ(Run(), 0) << message;
  const std::string ico = ReadAll(Out("Kanpyon.ico"));
  ASSERT_GE(ico.size(), 6u + 5 * 16);
  ASSERT_EQ(U16(ico, 4), 5u);
  const int sizes[] = {32, 16, 20, 24, 48};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(sizes[i]);
    const std::size_t entry = 6 + 16 * static_cast<std::size_t>(i);
    EXPECT_EQ(static_cast<unsigned char>(ico[entry]), sizes[i]);
    EXPECT_EQ(static_cast<unsigned char>(ico[entry + 1]), sizes[i]);
    // The main icon in 16 colours, the others in 32-bit colour.
    EXPECT_EQ(static_cast<unsigned char>(ico[entry + 2]), i == 0 ? 16 : 0);
    EXPECT_EQ(U16(ico, entry + 6), i == 0 ? 4u : 32u);
    const std::size_t image = U32(ico, entry + 12);
    EXPECT_EQ(U32(ico, image + 4), static_cast<std::uint32_t>(sizes[i]));
    EXPECT_EQ(U32(ico, image + 8), static_cast<std::uint32_t>(2 * sizes[i]));
    EXPECT_EQ(U16(ico, image + 14), i == 0 ? 4u : 32u);
  }
  for (int size : {18, 27, 36}) {
    SCOPED_TRACE(size);
    for (const char* kind : {"BaseImages", "BaseMask"}) {
      const std::string bmp = ReadAll(Out(kind + std::to_string(size) + ".bmp"));
      ASSERT_GE(bmp.size(), 54u);
      EXPECT_EQ(U32(bmp, 18), static_cast<std::uint32_t>(4 * size));
      EXPECT_EQ(U32(bmp, 22), static_cast<std::uint32_t>(4 * size));
      EXPECT_EQ(U32(bmp, 2), bmp.size()) << "the file size in the header";
    }
  }
}

TEST_F(ArtcTest, AFaultySourceStopsTheBuildNamingTheFileAndTheFault) {
  struct Case {
    const char* asset;
    std::string from;
    std::string to;
    std::string fault;
  };
  const std::string row150 = "...........................\n";
  std::string tenMoreColours;
  for (char c = '0'; c <= '9'; ++c) tenMoreColours += std::string(1, c) + " 1" + c + "1" + c + "1" + c + "\n";
  const Case cases[] = {
      {"BaseImages150.txt", "image 1 an open book\n" + row150, "image 1 an open book\n..........................\n",
       "BaseImages150.txt:"},
      {"BaseImages150.txt", "image 1 an open book\n" + row150, "image 1 an open book\n",
       "short picture: 27 rows expected"},
      {"BaseImages150.txt", "image 0 a door\n", "image 0 a door\n" + row150, "too many rows: 27 expected"},
      {"BaseImages150.txt", "K 000000", "K 000001", "the palette differs from the one of"},
      {"BaseImages150.txt", "P A040C0\n", "P A040C0\nZ 123456\n", "the palette differs from the one of"},
      {"BaseImages150.txt", "image 3 a folder with a written page", "image 3 a folder", "image 3 is \"3 a folder\""},
      {"BaseImages150.txt", "image 0 a door\n" + row150, "image 0 a door\n.........................Q.\n",
       "no colour for 'Q'"},
      {"Kanpyon24.txt", "G 2E7D32", "G 2E7D33", "Kanpyon24.txt: the palette differs"},
      {"Kanpyon48.txt", "image Kanpyon\n", "image Kanpyon\n" + std::string(48, '.') + "\n",
       "too many rows: 48 expected"},
      {"Kanpyon16.txt", "image Kanpyon\n", "image Kanpyon\n................\nimage Other\n",
       "short picture: 16 rows expected"},
      {"Kanpyon.txt", "c E8C97A\n", "c E8C97A\n" + tenMoreColours, "more than 16 colours"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    SetUp();
    Edit(c.asset, c.from, c.to);
    EXPECT_NE(Run(), 0);
    EXPECT_NE(message.find(c.fault), std::string::npos) << message;
    EXPECT_NE(message.find(c.asset), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace kanpyon
