// The entry model: each entry's root, folder and depth, each folder's entries as one block, and
// keys that name the same entry from build to build and nothing once it is gone.
#include "app/entries/EntryModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/testing/TestPlatform.h"

namespace kanpyon {
namespace {

// Images as a build hands them out, one after another, and the order the entries came in.
class CountingImages : public EntryBuildSink {
 public:
  void Found(const RootFolder&, Entry& entry, const FileStamp&) override {
    entry.ownIcon = entry.kind != EntryKind::Folder;
    entry.image = static_cast<int>(found.size());
    found.push_back(entry.path);
  }

  std::vector<std::string> found;
};

class EntryModelTest : public ::testing::Test {
 protected:
  void Build(std::vector<RootFolder> roots) {
    CountingImages images;
    model.Rebuild(std::move(roots), FileFilter(display), images);
    found = images.found;
  }
  void BuildUser(const std::string& path = "C:\\U") { Build({{RootKind::UserFolder, path, false}}); }

  // Every entry's key by its path (each path once in these trees).
  std::map<std::string, EntryKey> Keys() const {
    std::map<std::string, EntryKey> keys;
    model.ForEach([&](const Entry& entry) { keys[entry.path] = entry.key; });
    return keys;
  }

  const Entry& At(const std::string& path) const {
    const Entry* found = nullptr;
    model.ForEach([&](const Entry& entry) {
      if (entry.path == path) found = &entry;
    });
    if (!found) throw std::logic_error("no entry " + path);
    return *found;
  }

  testing::TestPlatform os;
  DisplaySettings display;
  EntryModel model{os};
  std::vector<std::string> found;  // by the last build, in the order the sink heard of them
};

TEST_F(EntryModelTest, EachEntryKnowsItsRootItsFolderAndItsDepth) {
  os.files.AddFile("C:\\Fav\\Work\\2026\\plan.txt");
  os.files.AddFile("C:\\U\\tool.exe");
  Build({{RootKind::Favorites, "C:\\Fav\\", false}, {RootKind::UserFolder, "C:\\U", false}});
  ASSERT_EQ(model.Roots().size(), 2u);
  EXPECT_EQ(model.Roots()[0].kind, RootKind::Favorites);
  EXPECT_EQ(model.Count(), 4u);

  const Entry& plan = At("C:\\Fav\\Work\\2026\\plan.txt");
  EXPECT_EQ(plan.root, 0);
  EXPECT_EQ(plan.depth, 2);
  // The chain up to the top of its root, as a search shows where an entry lies.
  std::vector<std::string> chain;
  for (const Entry* folder = model.Parent(plan); folder; folder = model.Parent(*folder)) {
    chain.push_back(folder->caption);
  }
  EXPECT_EQ(chain, (std::vector<std::string>{"2026", "Work"}));
  EXPECT_EQ(model.Parent(At("C:\\Fav\\Work")), nullptr);

  const Entry& tool = At("C:\\U\\tool.exe");
  EXPECT_EQ(tool.root, 1);
  EXPECT_EQ(tool.depth, 0);
  EXPECT_EQ(tool.parent, NoEntry);
  EXPECT_EQ(model.Find(tool.key), &tool);
  EXPECT_EQ(model.PathOf(tool.key), "C:\\U\\tool.exe");
}

TEST_F(EntryModelTest, AFoldersEntriesStandTogetherAsOneBlockAfterTheirFolders) {
  for (const char* path : {"C:\\U\\A\\a1.txt", "C:\\U\\A\\a2.txt", "C:\\U\\A\\Inner\\i.txt", "C:\\U\\B\\b.txt",
                           "C:\\U\\top.txt"}) {
    os.files.AddFile(path);
  }
  BuildUser();
  std::vector<std::string> blocks;
  for (const FolderBlock& block : model.Blocks()) {
    std::string listed = block.path + ":";
    for (const Entry& entry : model.Listing(block)) {
      listed += " " + entry.caption;
      EXPECT_EQ(entry.parent, block.folder) << entry.path;
    }
    blocks.push_back(listed);
  }
  // The build's order: the top, then each folder's own block right after its parent's listing
  // has reached it, deeper ones first.
  EXPECT_EQ(blocks, (std::vector<std::string>{"C:\\U\\: A B top.txt", "C:\\U\\A\\: Inner a1.txt a2.txt",
                                              "C:\\U\\A\\Inner\\: i.txt", "C:\\U\\B\\: b.txt"}));
  std::vector<std::string> inA;
  for (const Entry& entry : model.EntriesIn(At("C:\\U\\A"))) inA.push_back(entry.caption);
  EXPECT_EQ(inA, (std::vector<std::string>{"Inner", "a1.txt", "a2.txt"}));
  EXPECT_TRUE(model.EntriesIn(At("C:\\U\\top.txt")).empty());
  EXPECT_EQ(model.TopOf(0).size(), 3u);
  // The sink hears of each entry in the menu's order: a folder's own entries right after it.
  EXPECT_EQ(found, (std::vector<std::string>{"C:\\U\\A", "C:\\U\\A\\Inner", "C:\\U\\A\\Inner\\i.txt",
                                             "C:\\U\\A\\a1.txt", "C:\\U\\A\\a2.txt", "C:\\U\\B",
                                             "C:\\U\\B\\b.txt", "C:\\U\\top.txt"}));
  for (std::size_t i = 0; i < found.size(); ++i) EXPECT_EQ(At(found[i]).image, static_cast<int>(i)) << found[i];
}

TEST_F(EntryModelTest, AnEntryFoundAgainKeepsItsKeyAndANewOneGetsAKeyNeverGivenBefore) {
  for (const char* path : {"C:\\U\\keep.txt", "C:\\U\\gone.txt", "C:\\U\\Sub\\deep.exe", "C:\\U\\Sub\\old.lnk"}) {
    os.files.AddFile(path);
  }
  BuildUser();
  const auto first = Keys();
  const EntryKey gone = first.at("C:\\U\\gone.txt");

  os.files.Remove("C:\\U\\gone.txt");
  os.files.Remove("C:\\U\\Sub\\old.lnk");
  os.files.AddFile("C:\\U\\new.txt");
  os.files.AddFile("C:\\U\\Sub\\added.exe");
  BuildUser();
  const auto second = Keys();
  for (const char* path : {"C:\\U\\keep.txt", "C:\\U\\Sub", "C:\\U\\Sub\\deep.exe"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(second.at(path), first.at(path));
  }
  std::vector<EntryKey> earlier;
  for (const auto& [path, key] : first) earlier.push_back(key);
  for (const char* path : {"C:\\U\\new.txt", "C:\\U\\Sub\\added.exe"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(std::count(earlier.begin(), earlier.end(), second.at(path)), 0);
  }
  // A key of an entry that is gone finds nothing, in this build and every later one.
  EXPECT_EQ(model.Find(gone), nullptr);
  EXPECT_EQ(model.PathOf(gone), "");
  BuildUser();
  EXPECT_EQ(model.Find(gone), nullptr);
  EXPECT_EQ(Keys(), second);
}

TEST_F(EntryModelTest, KeysThatNameNoEntryFindNothing) {
  os.files.AddFile("C:\\U\\a.txt");
  BuildUser();
  for (const EntryKey key : {NoEntry, INT_MIN, 5, 100, INT_MAX}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(model.Find(key), nullptr);
  }
  EntryModel empty(os);
  EXPECT_EQ(empty.Find(0), nullptr);
  EXPECT_EQ(empty.Count(), 0u);
}

TEST_F(EntryModelTest, AKeyBelongsToItsPlaceInItsTree) {
  os.files.AddFile("C:\\U\\Docs\\memo.txt");
  os.files.AddFile("C:\\U\\Other\\memo.txt");
  // The same folder as the user folder and inside Favorites: two entries, two keys.
  Build({{RootKind::Favorites, "C:\\U\\", false}, {RootKind::UserFolder, "C:\\U", false}});
  ASSERT_EQ(model.Count(), 8u);
  std::vector<EntryKey> keys;
  model.ForEach([&](const Entry& entry) { keys.push_back(entry.key); });
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end()) << "a key given twice";

  // A folder renamed is another folder: what it holds gets keys of its own.
  const EntryKey memo = At("C:\\U\\Other\\memo.txt").key;
  BuildUser();
  const EntryKey kept = At("C:\\U\\Other\\memo.txt").key;
  os.files.Remove("C:\\U\\Other");
  os.files.AddFile("C:\\U\\Renamed\\memo.txt");
  BuildUser();
  EXPECT_NE(At("C:\\U\\Renamed\\memo.txt").key, kept);
  EXPECT_EQ(model.Find(kept), nullptr);
  EXPECT_EQ(model.Find(memo), nullptr) << "the Favorites' entries went with their root";
}

// ア (83 41) and ヂ (83 61) sort alike, since the order upper-cases every byte; each keeps its own
// key all the same.
TEST_F(EntryModelTest, NamesThatSortAlikeKeepTheirOwnKeys) {
  const std::string a = "C:\\U\\\x83\x41.txt";
  const std::string dji = "C:\\U\\\x83\x61.txt";
  os.files.AddFile(dji);
  os.files.AddFile(a);
  BuildUser();
  const auto first = Keys();
  ASSERT_NE(first.at(a), first.at(dji));
  os.files.SetOrder(testing::TestFiles::Order::ReverseInsertion);
  BuildUser();
  EXPECT_EQ(Keys(), first);
}

TEST_F(EntryModelTest, AnotherUserFolderIsAnotherTree) {
  os.files.AddFile("C:\\U\\a.txt");
  os.files.AddFile("C:\\V\\a.txt");
  BuildUser("C:\\U");
  const EntryKey before = At("C:\\U\\a.txt").key;
  BuildUser("C:\\V");
  EXPECT_EQ(model.Find(before), nullptr);
  EXPECT_NE(At("C:\\V\\a.txt").key, before);
  // A root that is not there lists nothing.
  BuildUser("C:\\Missing");
  EXPECT_EQ(model.Count(), 0u);
  EXPECT_EQ(model.Roots()[0].block, NoBlock);
  EXPECT_TRUE(model.TopOf(0).empty());
}

}  // namespace
}  // namespace kanpyon
