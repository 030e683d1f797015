// The core's rooms and what each may include (docs/ARCHITECTURE.md): read from the sources, so a
// file that reaches into a room it must not fails here before it grows roots there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace kanpyon {
namespace {

namespace fs = std::filesystem;

// The rooms every file of a folder may include from; its own room is always allowed.
struct Room {
  const char* folder;
  std::set<std::string> allowed;
};

// "app/entries/EntryModel.h" is in the room "app/entries", "app/MainForm.h" in "app".
std::string RoomOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::vector<std::string> Includes(const fs::path& file) {
  static const std::regex include(R"re(^#include "([^"]+)")re");
  std::ifstream in(file);
  std::vector<std::string> found;
  std::string line;
  std::smatch match;
  while (std::getline(in, line)) {
    if (std::regex_search(line, match, include)) found.push_back(match[1]);
  }
  return found;
}

TEST(RoomsTest, EachRoomIncludesOnlyFromTheRoomsBelowIt) {
  const Room rooms[] = {
      {"ui", {"platform"}},
      {"shell", {"platform", "ui"}},
      {"tray", {"platform", "ui"}},
      // The settings know nothing of the forms that show or change them.
      {"settings", {"platform", "ui", "shell"}},
      // The entry model knows nothing of the menu that shows it.
      {"app/entries", {"platform", "ui", "settings"}},
      {"app/commands", {"platform", "ui", "settings", "shell", "app", "app/entries"}},
      {"app", {"platform", "ui", "settings", "shell", "tray", "app/entries", "app/commands"}},
  };
  const fs::path root = KANPYON_SOURCE_DIR;
  int files = 0;
  for (const Room& room : rooms) {
    SCOPED_TRACE(room.folder);
    for (const auto& item : fs::directory_iterator(root / room.folder)) {
      const fs::path& file = item.path();
      if (file.extension() != ".h" && file.extension() != ".cpp") continue;
      ++files;
      for (const std::string& included : Includes(file)) {
        const std::string from = RoomOf(included);
        EXPECT_TRUE(from == room.folder || room.allowed.count(from))
            << file.filename().string() << " includes " << included;
      }
    }
  }
  EXPECT_GT(files, 60) << "the rooms were not found under " << root;
}

// The main form is defined in app/ alone: every other room reaches its parts through them.
TEST(RoomsTest, OnlyTheAppRoomDefinesMembersOfTheMainForm) {
  const fs::path root = KANPYON_SOURCE_DIR;
  for (const char* folder : {"settings", "tray", "shell", "ui", "app/entries", "app/commands", "platform",
                             "platform/win32", "platform/testing"}) {
    for (const auto& item : fs::directory_iterator(root / folder)) {
      if (item.path().extension() != ".cpp") continue;
      std::ifstream in(item.path());
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_EQ(text.find("MainForm::"), std::string::npos) << item.path().string();
    }
  }
}

}  // namespace
}  // namespace kanpyon
