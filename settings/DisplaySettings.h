// The display settings: which files the user folder lists and which sections the menu shows.
#pragma once

#include <array>
#include <string>

namespace kanpyon {

constexpr int ExtensionSlots = 20;

struct DisplaySettings {
  // Every file of the user folder; otherwise only the kinds ticked and the extensions listed.
  bool AllFiles = false;
  bool ExeFiles = false;
  bool LnkFiles = false;
  bool UrlFiles = false;
  bool NoExtensionFiles = false;
  bool ShowFavorites = false;
  bool ShowDesktop = false;
  // Slots 1 to 20; index 0 is unused so that slot numbers read as they are written.
  std::array<std::string, ExtensionSlots + 1> Extensions;
  int ExtensionCount = 0;

  bool operator==(const DisplaySettings&) const = default;
};

// Moves the non-empty slots to the front, keeping their order, and counts them.
void PackExtensions(DisplaySettings& display);

}  // namespace kanpyon
