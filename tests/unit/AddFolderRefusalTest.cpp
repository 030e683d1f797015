#include "app/AddedFolders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/TestPlatform.h"
#include "ui/FillIn.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

using testing::TestPlatform;
using Folders = std::vector<std::string>;

TEST(AddFolderRefusalTest, AFolderTheMenuHasAlreadyOrOnePastTheLastIsRefused) {
  struct Case {
    const char* name;
    Folders added;
    Folders shown;
    std::string folder;
    std::optional<std::string> refusal;
  };
  Folders twenty;
  for (int n = 1; n <= 20; ++n) twenty.push_back("D:\\F" + std::to_string(n));
  const Folders roots{"C:\\User", "C:\\Fav", "C:\\Desk"};
  const Case cases[] = {
      {"a new folder", {"D:\\One"}, roots, "D:\\Two", std::nullopt},
      {"the same folder twice", {"D:\\One", "D:\\Two"}, roots, "D:\\Two", FillIn(text::FolderAlreadyAdded, "D:\\Two")},
      {"written otherwise", {"D:\\One"}, roots, "d:\\ONE\\", FillIn(text::FolderAlreadyAdded, "d:\\ONE\\")},
      {"through a junction to it", {"D:\\One"}, roots, "C:\\ToOne", FillIn(text::FolderAlreadyAdded, "C:\\ToOne")},
      {"one missing now, named again", {"Q:\\Gone"}, roots, "q:\\gone", FillIn(text::FolderAlreadyAdded, "q:\\gone")},
      {"the user folder", {}, roots, "C:\\User", FillIn(text::FolderAlreadyShown, "C:\\User")},
      {"Favorites", {}, roots, "c:\\fav", FillIn(text::FolderAlreadyShown, "c:\\fav")},
      {"the Desktop", {}, roots, "C:\\Desk\\", FillIn(text::FolderAlreadyShown, "C:\\Desk\\")},
      {"a root not shown is none", {}, {"", "C:\\Fav"}, "C:\\Desk", std::nullopt},
      {"a folder inside a root", {}, roots, "C:\\User\\Sub", std::nullopt},
      {"the 20th", Folders(twenty.begin(), twenty.end() - 1), roots, "D:\\F20", std::nullopt},
      {"the 21st", twenty, roots, "D:\\F21", std::string(text::TooManyFolders)},
      {"the same one of twenty says it is there", twenty, roots, "D:\\F3", FillIn(text::FolderAlreadyAdded, "D:\\F3")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestPlatform os;
    for (const char* folder : {"C:\\User\\Sub", "C:\\Fav", "C:\\Desk", "D:\\One", "D:\\Two"}) os.files.AddFolder(folder);
    os.files.AddLink("C:\\ToOne", "D:\\One");
    EXPECT_EQ(AddFolderRefusal(os, c.added, c.shown, c.folder), c.refusal);
  }
}

}  // namespace
}  // namespace kanpyon
