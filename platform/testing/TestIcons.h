// The test platform's icon loader: scripted, so a test decides when each icon comes. Nothing is
// fetched until the test steps it; each step takes the next request in the order the real loader
// takes them (platform/IconQueue.h), asks the test shell for the small icon as the real loader
// asks the shell (a slow or failing shell is a loader not stepped, or an icon rule giving
// nothing), and posts the result to the message loop's queue, as the real loader posts a
// message: it reaches the sink when the queue runs, and never once its loader is gone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace kanpyon::testing {

class ScriptedIconLoader;

struct TestIcons {
  struct Fetch {
    std::uint32_t build;
    int image;
    std::string path;
    platform::IconSource source;
  };
  // Every fetch, in the order made.
  std::vector<Fetch> fetched;
  // How many icons the notification area showed as each loader ended: the end of a real loader
  // may wait for a shell call, which the user must not see as a program that stays.
  std::vector<std::size_t> trayIconsAtEnd;

  // Fetches the next `count` requests of the loader made last (a test's form has one); returns
  // how many there were.
  int Step(int count = 1);
  // Fetches everything the loader has pending; returns how many.
  int Finish();
  bool Idle() const;
  int Alive() const { return static_cast<int>(live_.size()); }

 private:
  friend class ScriptedIconLoader;
  ScriptedIconLoader& Newest() const;
  std::vector<ScriptedIconLoader*> live_;
};

}  // namespace kanpyon::testing
