// What the fuzz targets share: a failed promise ends the run as a finding, and the input as the
// settings file of an in-memory machine.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/testing/TestPlatform.h"

namespace kanpyon::fuzz {

inline void Require(bool condition) {
  if (!condition) std::abort();
}

inline const std::string SettingsPath = "C:\\K\\Kanpyon.INI";

// The input's bytes, written as the settings file.
inline std::string AsSettingsFile(testing::TestPlatform& platform, const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  platform.files.AddFile(SettingsPath, bytes);
  return bytes;
}

}  // namespace kanpyon::fuzz
