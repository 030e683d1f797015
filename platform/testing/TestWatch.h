// The folder watcher in the test platform, a change feed the test scripts: a test says where
// something changed (or that the system lost count under a root), and every live watcher that
// watches a root holding that path posts a report to the message loop's queue, as the real
// watcher posts its wake-up. A root that is missing or refuses stays unwatched until a retry
// finds it there and willing; a root that goes away reports once and is unwatched.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kanpyon::testing {

class ScriptedFolderWatcher;

struct TestWatch {
  // Folders that refuse to be watched (a network share, a removable drive), by path.
  std::vector<std::string> refusing;
  int watches = 0;  // Watch calls
  int retries = 0;  // Retry calls
  // Folders the newest watcher watches now, and those it was asked for and could not watch.
  std::vector<std::string> Watched() const;
  std::vector<std::string> Unwatched() const;

  // A name made, removed or renamed at this path.
  void Change(const std::string& path);
  // More changes under the root than the system could keep: a report like any change.
  void Overflow(const std::string& root);
  // The root's watch ends, as when its folder is deleted or its drive pulled: reported once.
  void Lose(const std::string& root);
  int Alive() const { return static_cast<int>(live_.size()); }

 private:
  friend class ScriptedFolderWatcher;
  ScriptedFolderWatcher* Newest() const;
  std::vector<ScriptedFolderWatcher*> live_;
};

}  // namespace kanpyon::testing
