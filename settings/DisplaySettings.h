// The settings record: which sections the menu shows and which files the user folder lists.
#pragma once

#include <array>
#include <string>

namespace kanpyon {

constexpr int KindSlots = 20;

struct TSysDat {
  bool AllFiles = false;
  bool ExeFile = false;
  bool LnkFile = false;
  bool UrlFile = false;
  bool NonFile = false;
  bool WebFile = false;
  bool DiskFile = false;
  // Slots 1 to 20; index 0 is unused so that slot numbers read as they are written.
  std::array<std::string, KindSlots + 1> Kinds;
  int KindCount = 0;

  bool operator==(const TSysDat&) const = default;
};

// Moves the non-empty slots to the front, keeping their order, and counts them.
void PackKinds(TSysDat& sysdat);

}  // namespace kanpyon
