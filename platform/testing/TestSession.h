// What the processes of one user's session share on the test machine: the names claimed by
// running copies of the program, and the user's Run key. Two test platforms standing for two
// processes share one session object.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace kanpyon::testing {

class TestPlatform;

struct TestSession {
  // The process that holds each claimed name.
  std::map<std::string, TestPlatform*> claims;

  // The Run key's values by name (names compared as Windows compares value names: without
  // regard to the case of a to z), and whether the key refuses writes and deletions.
  std::map<std::string, std::string> runValues;
  bool runKeyRefuses = false;
  std::optional<std::string> RunValue(const std::string& name) const;
  void SetRunValue(const std::string& name, const std::string& command);
  void DeleteRunValue(const std::string& name);
};

}  // namespace kanpyon::testing
