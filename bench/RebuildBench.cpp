// RebuildMenu over in-memory trees of 1,000, 10,000 and 100,000 entries: the time per entry
// must stay flat as the tree grows. Prints each size's time per entry as a ratio to the
// smallest size's, all measured in this one run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "platform/testing/TestPlatform.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int FolderSize = 1001;  // the most a folder registers
// A mix of what a launcher folder holds; other files share one icon per extension.
constexpr const char* Extensions[] = {".exe", ".lnk", ".url", ".txt", ".doc", ".pdf", ".jpg", ""};

std::string TreeFolder(int entries) { return "C:\\Tree" + std::to_string(entries); }

// A user folder of sub-folders, each holding up to FolderSize - 1 files, so that the tree has
// exactly `entries` registry entries (the sub-folders counted).
void MakeTree(kanpyon::testing::TestPlatform& os, int entries) {
  int left = entries;
  for (int folder = 0; left > 0; ++folder) {
    const std::string path = TreeFolder(entries) + "\\Folder" + std::to_string(folder);
    os.files.AddFolder(path);
    --left;
    const int files = std::min(left, FolderSize - 1);
    for (int i = 0; i < files; ++i) {
      const char* ext = Extensions[static_cast<std::size_t>(i) % std::size(Extensions)];
      os.files.AddFile(path + "\\file" + std::to_string(i) + ext);
    }
    left -= files;
  }
}

}  // namespace

int main() {
  // One form (the tray allows one icon of an id) rebuilds the trees in turns. Each size is
  // rebuilt so often per round that every size gets about the same time, and the sizes take
  // turns round by round, so a busy machine slows them all alike.
  struct Size {
    int entries;
    int repeats;
    std::vector<double> perEntry;
  };
  Size sizes[] = {{1000, 100, {}}, {10000, 10, {}}, {100000, 1, {}}};
  kanpyon::testing::TestPlatform os;
  for (const Size& size : sizes) MakeTree(os, size.entries);
  kanpyon::TForm1 form(os);
  form.SysDat = kanpyon::TSysDat{};
  form.SysDat.AllFiles = true;
  for (const Size& size : sizes) {
    form.RebuildMenu(TreeFolder(size.entries));
    if (static_cast<int>(form.PopList->size()) != size.entries) {
      std::fprintf(stderr, "tree of %d registered %zu entries\n", size.entries, form.PopList->size());
      return 1;
    }
  }
  constexpr int Rounds = 11;
  for (int round = 0; round < Rounds; ++round) {
    for (Size& size : sizes) {
      const std::string folder = TreeFolder(size.entries);
      const auto start = Clock::now();
      for (int i = 0; i < size.repeats; ++i) form.RebuildMenu(folder);
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      size.perEntry.push_back(seconds / (static_cast<double>(size.repeats) * size.entries));
    }
  }
  std::printf("RebuildMenu, in-memory platform, median of %d rounds: time per entry as a ratio to %d entries\n",
              Rounds, sizes[0].entries);
  std::printf("%10s %14s %8s\n", "entries", "us per entry", "ratio");
  double base = 0;
  for (Size& size : sizes) {
    std::sort(size.perEntry.begin(), size.perEntry.end());
    const double median = size.perEntry[size.perEntry.size() / 2];
    if (base == 0) base = median;
    std::printf("%10d %14.3f %8.2f\n", size.entries, median * 1e6, median / base);
  }
  return 0;
}
