#include "platform/testing/TestWatch.h"

#include <algorithm>
#include <memory>

#include "platform/testing/TestPlatform.h"

namespace kanpyon::testing {

namespace {

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string WithoutBackslash(std::string path) {
  while (!path.empty() && path.back() == '\\') path.pop_back();
  return path;
}

// Whether the path is the root or lies under it; names compare case-insensitively.
bool Under(const std::string& path, const std::string& root) {
  const std::string p = Upper(WithoutBackslash(path));
  const std::string r = Upper(WithoutBackslash(root));
  return p == r || (p.size() > r.size() && p.compare(0, r.size(), r) == 0 && p[r.size()] == '\\');
}

}  // namespace

class ScriptedFolderWatcher final : public platform::FolderWatcher {
 public:
  ScriptedFolderWatcher(TestPlatform& os, platform::FolderChangeSink& sink) : os_(os), sink_(sink) {
    os_.watch.live_.push_back(this);
  }
  ~ScriptedFolderWatcher() override {
    *alive_ = false;
    auto& live = os_.watch.live_;
    live.erase(std::find(live.begin(), live.end(), this));
  }

  void Watch(std::uint32_t watch, const std::vector<std::string>& roots) override {
    ++os_.watch.watches;
    watch_ = watch;
    *current_ = watch;
    roots_.clear();
    for (const std::string& path : roots) {
      if (!path.empty()) roots_.push_back(Root{path, Willing(path)});
    }
  }

  void Retry() override {
    ++os_.watch.retries;
    for (Root& root : roots_) {
      const bool willing = Willing(root.path);
      if (root.watched == willing) continue;
      root.watched = willing;
      Report();
    }
  }

  void Change(const std::string& path) {
    for (const Root& root : roots_) {
      if (root.watched && Under(path, root.path)) {
        Report();
        return;
      }
    }
  }

  void Lose(const std::string& path) {
    for (Root& root : roots_) {
      if (root.watched && Under(root.path, path)) {
        root.watched = false;
        Report();
      }
    }
  }

  std::vector<std::string> Roots(bool watched) const {
    std::vector<std::string> paths;
    for (const Root& root : roots_) {
      if (root.watched == watched) paths.push_back(root.path);
    }
    return paths;
  }

 private:
  struct Root {
    std::string path;
    bool watched;
  };

  bool Willing(const std::string& path) const {
    const auto& refusing = os_.watch.refusing;
    const bool refuses = std::any_of(refusing.begin(), refusing.end(), [&](const std::string& r) { return Under(path, r); });
    return !refuses && os_.files.DirectoryExists(path);
  }

  // Reports of an earlier watch are dropped when they come, as the real watcher drops them.
  void Report() {
    os_.app.Post([sink = &sink_, alive = alive_, current = current_, watch = watch_] {
      if (*alive && *current == watch) sink->FoldersChanged(watch);
    });
  }

  TestPlatform& os_;
  platform::FolderChangeSink& sink_;
  std::uint32_t watch_ = 0;
  std::vector<Root> roots_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::shared_ptr<std::uint32_t> current_ = std::make_shared<std::uint32_t>(0);
};

ScriptedFolderWatcher* TestWatch::Newest() const { return live_.empty() ? nullptr : live_.back(); }

std::vector<std::string> TestWatch::Watched() const { return Newest() ? Newest()->Roots(true) : std::vector<std::string>{}; }

std::vector<std::string> TestWatch::Unwatched() const {
  return Newest() ? Newest()->Roots(false) : std::vector<std::string>{};
}

void TestWatch::Change(const std::string& path) {
  for (ScriptedFolderWatcher* watcher : live_) watcher->Change(path);
}

void TestWatch::Overflow(const std::string& root) { Change(root); }

void TestWatch::Lose(const std::string& root) {
  for (ScriptedFolderWatcher* watcher : live_) watcher->Lose(root);
}

std::unique_ptr<platform::FolderWatcher> TestPlatform::CreateFolderWatcher(platform::FolderChangeSink& sink) {
  return std::make_unique<ScriptedFolderWatcher>(*this, sink);
}

}  // namespace kanpyon::testing
