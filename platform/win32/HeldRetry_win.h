// Trying a file operation again while another program holds the file: a scanner, the indexer or
// a sync client opens a file for a moment without sharing it.
#pragma once

#include <windows.h>

#include "platform/Platform.h"

namespace kanpyon::win32 {

// Runs step until it succeeds, fails with an error that held() does not count as a hold, or the
// next wait would pass HeldFilePatience: waits of 15, 30, 60 ... ms through wait(ms). The last
// error is the step's.
template <typename Step, typename Held, typename Wait>
bool TryWhileHeld(Step step, Held held, Wait wait) {
  DWORD waited = 0;
  for (DWORD pause = 15;; pause *= 2) {
    if (step()) return true;
    const DWORD error = GetLastError();
    if (!held(error) || waited + pause > platform::HeldFilePatience) {
      SetLastError(error);
      return false;
    }
    wait(pause);
    waited += pause;
  }
}

}  // namespace kanpyon::win32
