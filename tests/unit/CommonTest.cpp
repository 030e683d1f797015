#include "shell/Common.h"

#include <gtest/gtest.h>

#include "platform/testing/TestPlatform.h"

namespace kanpyon::shell {
namespace {

using testing::TestPlatform;
using namespace platform::attr;

// Names whose second byte is 0x5C, the backslash byte.
const std::string Hyo = "\x95\x5C";                  // 表
const std::string Hyoji = "\x95\x5C\x8E\xA6";        // 表示
const std::string So = "\x83\x5C";                   // ソ
const std::string Kino = "\x8B\x40\x94\x5C";         // 機能
const std::string DeskKana = "\xC3\xDE\xBD\xB8\xC4\xAF\xCC\xDF";  // ﾃﾞｽｸﾄｯﾌﾟ

TEST(CommonTest, DerivationGivesTheDesktopFolderItselfAndFavoritesBesideIt) {
  struct Case {
    std::string desktop;
    std::optional<ShellFolders> expected;
  };
  const Case cases[] = {
      {"C:\\WINDOWS\\" + DeskKana, ShellFolders{"C:\\WINDOWS\\" + DeskKana + "\\", "C:\\WINDOWS\\Favorites\\"}},
      {"C:\\WINDOWS\\Profiles\\guest\\Desktop",
       ShellFolders{"C:\\WINDOWS\\Profiles\\guest\\Desktop\\", "C:\\WINDOWS\\Profiles\\guest\\Favorites\\"}},
      {"C:\\Desktop", ShellFolders{"C:\\Desktop\\", "C:\\Favorites\\"}},
      {"\\Desktop", std::nullopt},
      // A last backslash at the second byte still leaves a parent to work with.
      {"C\\Desk", ShellFolders{"C\\Desk\\", "C\\Favorites\\"}},
      {"Desktop", std::nullopt},
      {"", std::nullopt},
      // The second byte of these names is no backslash.
      {"C:\\X\\" + Hyoji, ShellFolders{"C:\\X\\" + Hyoji + "\\", "C:\\X\\Favorites\\"}},
      {"C:\\X\\" + So, ShellFolders{"C:\\X\\" + So + "\\", "C:\\X\\Favorites\\"}},
      {"C:\\" + Kino + "\\Desk", ShellFolders{"C:\\" + Kino + "\\Desk\\", "C:\\" + Kino + "\\Favorites\\"}},
      {"C:" + Hyo, std::nullopt},
      {So + "Desktop", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.desktop);
    const auto folders = DeriveShellFolders(c.desktop);
    ASSERT_EQ(folders.has_value(), c.expected.has_value());
    if (!folders) continue;
    EXPECT_EQ(folders->DesktopPath, c.expected->DesktopPath);
    EXPECT_EQ(folders->FavoritesPath, c.expected->FavoritesPath);
  }
}

TEST(CommonTest, TheShellsFavoritesFolderWinsOverTheOneBesideTheDesktop) {
  struct Case {
    std::string desktop;
    std::string favorites;
    std::optional<ShellFolders> expected;
  };
  const Case cases[] = {
      {"C:\\Users\\guest\\OneDrive\\Desktop", "C:\\Users\\guest\\Favorites",
       ShellFolders{"C:\\Users\\guest\\OneDrive\\Desktop\\", "C:\\Users\\guest\\Favorites\\"}},
      {"C:\\Desktop", "D:\\Fav\\", ShellFolders{"C:\\Desktop\\", "D:\\Fav\\"}},
      // A name whose second byte is 0x5C still gets its own backslash.
      {"C:\\Desktop", "C:\\X\\" + Hyo, ShellFolders{"C:\\Desktop\\", "C:\\X\\" + Hyo + "\\"}},
      // No usable desktop path ends start-up early, whatever the Favorites.
      {"Desktop", "C:\\Users\\guest\\Favorites", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.desktop + " / " + c.favorites);
    const auto folders = DeriveShellFolders(c.desktop, c.favorites);
    ASSERT_EQ(folders.has_value(), c.expected.has_value());
    if (!folders) continue;
    EXPECT_EQ(folders->DesktopPath, c.expected->DesktopPath);
    EXPECT_EQ(folders->FavoritesPath, c.expected->FavoritesPath);
  }
}

TEST(CommonTest, GetLongPathReplacesEveryElementFoundByItsStoredName) {
  TestPlatform p;
  p.files.AddFolder("C:\\Program Files\\Common Files");
  p.files.SetShortName("C:\\Program Files", "PROGRA~1");
  p.files.SetShortName("C:\\Program Files\\Common Files", "COMMON~1");
  p.files.AddFolder("C:\\WINDOWS\\X");
  p.files.AddFolder("C:\\" + Kino + "\\" + Hyoji, Hidden | System);
  p.files.SetShortName("C:\\" + Kino, "KINO~1");
  struct Case {
    std::string path;
    std::string expected;
  };
  const Case cases[] = {
      {"C:\\PROGRA~1\\COMMON~1", "C:\\Program Files\\Common Files"},
      {"C:\\progra~1\\common~1\\", "C:\\Program Files\\Common Files"},
      {"c:\\windows\\", "c:\\WINDOWS"},
      {"C:\\", "C:"},
      {"C:", "C:"},
      {"C:\\WINDOWS\\NOSUCH\\X", "C:\\WINDOWS\\NOSUCH\\X"},
      {"C:\\windows\\NOSUCH\\x", "C:\\windows\\NOSUCH\\x"},
      {"c:\\nosuch\\PROGRA~1", "c:\\nosuch\\PROGRA~1"},
      {"", ""},
      {"C:\\KINO~1\\" + Hyoji, "C:\\" + Kino + "\\" + Hyoji},
      {"C:\\kino~1\\" + Hyoji + "\\", "C:\\" + Kino + "\\" + Hyoji},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(GetLongPath(p, c.path), c.expected);
  }
}

TEST(CommonTest, AnElementNotFoundKeepsThePathUpToItAndLaterElementsAreStillLookedUp) {
  TestPlatform p;
  p.files.AddFile("C:\\Real\\Locked\\Inner\\File.txt");
  // Nothing inside an unreadable folder can be found by name, but its readable sub-folder can be
  // searched.
  p.files.SetUnreadable("C:\\Real\\Locked");
  EXPECT_EQ(GetLongPath(p, "c:\\real\\locked\\inner\\file.txt"), "c:\\real\\locked\\inner\\File.txt");
  EXPECT_EQ(GetLongPath(p, "c:\\real\\locked\\inner"), "c:\\real\\locked\\inner");
  EXPECT_EQ(GetLongPath(p, "c:\\real\\GONE\\x"), "c:\\real\\GONE\\x");
}

TEST(CommonTest, FindLongNameFindsHiddenAndSystemEntriesAndGivesEmptyForMissing) {
  TestPlatform p;
  p.files.AddFile("C:\\U\\Secret.txt", "", Hidden | System);
  p.files.SetShortName("C:\\U\\Secret.txt", "SECRET~1.TXT");
  EXPECT_EQ(FindLongName(p, "C:\\U\\SECRET~1.TXT"), "Secret.txt");
  EXPECT_EQ(FindLongName(p, "C:\\U\\missing"), "");
  EXPECT_EQ(FindLongName(p, "C:\\U\\*.*"), ".");
}

TEST(CommonTest, TheDesktopAndFavoritesPathsAreTheLongFormsOfTheShellsFolders) {
  struct Case {
    const char* name;
    std::optional<std::string> testing::TestApp::*shellFolder;
    std::string (*get)(platform::Platform&);
  };
  for (const Case& c : {Case{"Desktop", &testing::TestApp::desktopFolder, GetDesktopPath},
                        Case{"Favorites", &testing::TestApp::favoritesFolder, GetFavoritesPath}}) {
    SCOPED_TRACE(c.name);
    TestPlatform p;
    p.files.AddFolder("C:\\Documents and Settings\\guest\\" + std::string(c.name));
    p.files.SetShortName("C:\\Documents and Settings", "DOCUME~1");
    p.app.*c.shellFolder = "C:\\DOCUME~1\\guest\\" + std::string(c.name) + "\\";
    EXPECT_EQ(c.get(p), "C:\\Documents and Settings\\guest\\" + std::string(c.name));
    p.app.*c.shellFolder = "";
    EXPECT_EQ(c.get(p), "");
    (p.app.*c.shellFolder).reset();
    EXPECT_EQ(c.get(p), "");
  }
}

TEST(CommonTest, ChangeFileExtReplacesOnlyAfterTheLastDotOfTheName) {
  struct Case {
    std::string path;
    std::string expected;
  };
  const Case cases[] = {
      {"C:\\Program Files\\Kanpyon\\Kanpyon.exe", "C:\\Program Files\\Kanpyon\\Kanpyon.INI"},
      {"C:\\Tools\\kan.pyon.v1.14d.exe", "C:\\Tools\\kan.pyon.v1.14d.INI"},
      {"C:\\My.Tools\\launch", "C:\\My.Tools\\launch.INI"},
      {"C:\\launch.", "C:\\launch.INI"},
      {"C:\\" + So + ".d\\" + So + "exe", "C:\\" + So + ".d\\" + So + "exe.INI"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ChangeFileExt(c.path, ".INI"), c.expected);
  }
}

TEST(CommonTest, ParentPathSkipsSecondBytes) {
  EXPECT_EQ(ParentPath("C:\\X\\" + So), "C:\\X\\");
  EXPECT_EQ(ParentPath("C:\\X"), "C:\\");
  EXPECT_EQ(ParentPath("C:"), "C:");
  EXPECT_EQ(ParentPath(So), "");
}

}  // namespace
}  // namespace kanpyon::shell
