// Every name the file system holds reaches the program and goes back to the system unchanged:
// listed, asked for its attributes, resolved, opened and asked for its icon under its own name,
// whatever its characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/contract/Fixture.h"

namespace kanpyon::contract {
namespace {

using namespace platform::attr;

struct Named {
  const char* label;
  std::u16string name;
  bool folder;
};

// A name holding a real private-use character, U+E000, is what code page 932's user-defined
// range maps to: it must not be taken for one of the program's escapes.
const Named Names[] = {
    {"accented letter", u"na\u00EFve.txt", false},
    {"Hangul folder", u"\uD55C\uAD6D\uC5B4", true},
    {"emoji", u"\U0001F600 party.txt", false},
    {"German and Japanese folder", u"\u00DCbersicht \u65E5\u672C", true},
    {"private-use character", u"pua\uE000.txt", false},
    {"Japanese with 0x5C second bytes", u"\u8868\u793A \u6A5F\u80FD.txt", false},
    {"yen sign, which a best fit turns into a backslash", u"\u00A5100.txt", false},
};

std::vector<platform::FoundEntry> Listing(platform::Platform& os, const std::string& folder) {
  std::vector<platform::FoundEntry> found;
  os.FindFiles(folder + "\\*.*", [&found](const platform::FoundEntry& entry) {
    if (entry.name != "." && entry.name != "..") found.push_back(entry);
    return true;
  });
  return found;
}

TEST(NamesContractTest, ListedNamesLeadBackToTheirOwnEntries) {
  Fixture f;
  for (const Named& n : Names) {
    if (n.folder) {
      f.AddFolderNamed(n.name);
    } else {
      f.AddFileNamed(n.name, "x");
    }
  }
  platform::Platform& os = f.Platform();
  const auto found = Listing(os, f.Root());
  ASSERT_EQ(found.size(), std::size(Names));
  const std::string root = os.FinalPath(f.Root());
  ASSERT_FALSE(root.empty());
  for (const Named& n : Names) {
    SCOPED_TRACE(n.label);
    const std::string narrow = os.NarrowText(n.name);
    const platform::FoundEntry* entry = nullptr;
    for (const auto& e : found) {
      if (os.WideText(e.name) == n.name) entry = &e;
    }
    ASSERT_NE(entry, nullptr) << "the listing has no entry that reads back as the name";
    EXPECT_EQ(entry->name, narrow);
    const std::string path = f.PathOf(entry->name);
    EXPECT_EQ(os.FileAttributes(path), entry->attributes);
    EXPECT_EQ((os.FileAttributes(path) & Directory) != 0, n.folder);
    EXPECT_EQ(os.DirectoryExists(path), n.folder);
    if (n.folder) {
      EXPECT_EQ(os.FinalPath(path), root + "\\" + narrow);
      f.AddFileNamed(n.name + u"\\inside.txt", "y");
      const auto inside = Listing(os, path);
      ASSERT_EQ(inside.size(), 1u);
      EXPECT_EQ(inside[0].name, "inside.txt");
    } else {
      EXPECT_EQ(os.ReadWholeFile(path), "x");
    }
  }
}

TEST(NamesContractTest, AProgramIsOpenedUnderItsOwnNameNotALookAlike) {
  Fixture f;
  // The look-alike a best-fit conversion would make of the name: a different program.
  f.AddProgramNamed(u"naive.exe");
  f.AddProgramNamed(u"na\u00EFve.exe");
  f.AddFolderNamed(u"\u65E5\u672C\u8A9E\u3068\uD55C\uAD6D\uC5B4");
  const std::u16string inner = u"\u65E5\u672C\u8A9E\u3068\uD55C\uAD6D\uC5B4\\\uD504\uB85C\uADF8\uB7A8.exe";
  f.AddProgramNamed(inner);
  platform::Platform& os = f.Platform();
  // Had the name changed on the way, another program or none would have started.
  os.ShellOpen(f.PathOf(os.NarrowText(u"na\u00EFve.exe")));
  EXPECT_TRUE(f.ProgramRan(u"na\u00EFve.exe"));
  os.ShellOpen(f.PathOf(os.NarrowText(inner)));
  EXPECT_TRUE(f.ProgramRan(inner));
}

TEST(NamesContractTest, IconsAreFoundForNamesWithEscapes) {
  Fixture f;
  f.AddProgramNamed(u"na\u00EFve.exe");
  f.AddFileNamed(u"\uD55C\uAD6D\uC5B4 \U0001F600.txt", "x");
  platform::Platform& os = f.Platform();
  // By name, the shell answers for the extension; an escape must not hide it.
  const struct {
    std::u16string name;
    std::string plain;
  } cases[] = {{u"na\u00EFve.exe", "plain.exe"}, {u"\uD55C\uAD6D\uC5B4 \U0001F600.txt", "plain.txt"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plain);
    for (const auto size : {platform::IconSize::Small, platform::IconSize::Large}) {
      const auto icon = os.ShellFileIcon(f.PathOf(os.NarrowText(c.name)), size, platform::IconSource::Name);
      const auto plain = os.ShellFileIcon(f.PathOf(c.plain), size, platform::IconSource::Name);
      ASSERT_TRUE(icon);
      ASSERT_TRUE(plain);
      EXPECT_EQ(icon->Render(), plain->Render());
    }
  }
}

}  // namespace
}  // namespace kanpyon::contract
