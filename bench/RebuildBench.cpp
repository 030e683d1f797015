// A build over in-memory trees of 1,000, 10,000 and 100,000 entries: the time per entry
// must stay flat as the tree grows. Two shapes: folders as full as a folder gets (1,001
// entries), and many small folders (ten files and ten sub-folders each). Prints each
// size's time per entry as a ratio to the smallest size's of the same shape, all measured in
// this one run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "platform/testing/TestPlatform.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int FolderSize = 1001;  // the most a folder registers
constexpr int SmallFolder = 10;
// A mix of what a launcher folder holds; other files share one icon per extension.
constexpr const char* Extensions[] = {".exe", ".lnk", ".url", ".txt", ".doc", ".pdf", ".jpg", ""};

void AddFiles(kanpyon::testing::TestPlatform& os, const std::string& folder, int files) {
  os.files.AddFolder(folder);
  for (int i = 0; i < files; ++i) {
    os.files.AddFile(folder + "\\file" + std::to_string(i) + Extensions[static_cast<std::size_t>(i) % std::size(Extensions)]);
  }
}

// Sub-folders of the root, each holding up to FolderSize - 1 files: `entries` entries in all.
void MakeFullFolders(kanpyon::testing::TestPlatform& os, const std::string& root, int entries) {
  for (int folder = 0, left = entries; left > 0; ++folder) {
    const int files = std::min(left - 1, FolderSize - 1);
    AddFiles(os, root + "\\Folder" + std::to_string(folder), files);
    left -= 1 + files;
  }
}

// Every folder holds SmallFolder files and up to SmallFolder sub-folders, filled breadth first
// until the tree has `entries` entries: many small folders, none of them wide.
void MakeSmallFolders(kanpyon::testing::TestPlatform& os, const std::string& root, int entries) {
  std::vector<std::string> folders{root};
  os.files.AddFolder(root);
  int made = 0;
  for (std::size_t i = 0; i < folders.size() && made < entries; ++i) {
    AddFiles(os, folders[i], SmallFolder);
    made += SmallFolder;
    for (int f = 0; f < SmallFolder && made < entries; ++f, ++made) {
      folders.push_back(folders[i] + "\\Folder" + std::to_string(f));
      os.files.AddFolder(folders.back());
    }
  }
}

struct Size {
  std::string root;
  int repeats;
  std::size_t entries = 0;
  std::vector<double> perEntry;
};

}  // namespace

int main() {
  // One form (the tray allows one icon of an id) rebuilds the trees in turns. Each size is
  // rebuilt so often per round that every size gets about the same time, and the sizes take
  // turns round by round, so a busy machine slows them all alike.
  kanpyon::testing::TestPlatform os;
  struct Shape {
    const char* name;
    void (*make)(kanpyon::testing::TestPlatform&, const std::string&, int);
    std::vector<Size> sizes;
  };
  Shape shapes[] = {{"folders of 1,001 entries", MakeFullFolders, {}},
                    {"folders of 10 files and 10 sub-folders", MakeSmallFolders, {}}};
  for (Shape& shape : shapes) {
    for (const auto& [entries, repeats] : {std::pair{1000, 100}, {10000, 10}, {100000, 1}}) {
      const std::string root = std::string("C:\\") + (shape.make == MakeFullFolders ? "Full" : "Small") +
                               std::to_string(entries);
      shape.make(os, root, entries);
      shape.sizes.push_back(Size{root, repeats, 0, {}});
    }
  }
  kanpyon::MainForm form(os);
  form.Settings.Display = kanpyon::DisplaySettings{};
  form.Settings.Display.AllFiles = true;
  for (Shape& shape : shapes) {
    for (Size& size : shape.sizes) {
      form.Build.Rebuild(size.root);
      size.entries = form.Entries.Count();
    }
  }
  constexpr int Rounds = 11;
  for (int round = 0; round < Rounds; ++round) {
    for (Shape& shape : shapes) {
      for (Size& size : shape.sizes) {
        const auto start = Clock::now();
        for (int i = 0; i < size.repeats; ++i) form.Build.Rebuild(size.root);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        size.perEntry.push_back(seconds / (static_cast<double>(size.repeats) * static_cast<double>(size.entries)));
      }
    }
  }
  std::printf("RebuildMenu, in-memory platform, median of %d rounds: time per entry as a ratio to the smallest tree\n",
              Rounds);
  for (Shape& shape : shapes) {
    std::printf("%s\n%10s %14s %8s\n", shape.name, "entries", "us per entry", "ratio");
    double base = 0;
    for (Size& size : shape.sizes) {
      std::sort(size.perEntry.begin(), size.perEntry.end());
      const double median = size.perEntry[size.perEntry.size() / 2];
      if (base == 0) base = median;
      std::printf("%10zu %14.3f %8.2f\n", size.entries, median * 1e6, median / base);
    }
  }
  return 0;
}
