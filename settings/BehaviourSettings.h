// How the program behaves, set in the 「動作の設定」 dialog and kept in "System": the menu's and
// the search's hotkeys and whether the menu follows its folders by itself.
#pragma once

#include <string>

#include "settings/IniFile.h"

namespace kanpyon::settings {

struct BehaviourSettings {
  std::string menuHotKey;    // "HotKey", in the notation of the file ("Ctrl+Alt+K"); empty for none
  std::string searchHotKey;  // "SearchHotKey", the same way
  bool watchFolders = true;  // "Watch": off, nothing is watched and メニュー更新 brings changes in
  bool operator==(const BehaviourSettings&) const = default;
};

// Missing keys give the defaults; a hotkey is read as written, whether it reads as one or not.
BehaviourSettings ReadBehaviour(const TIniFile& ini);
// "Watch" as 1 or 0; a hotkey only where it differs from what the file holds, so a file without
// the key stays without it while there is no hotkey, and a value the program could not read
// stays as the user wrote it until another is set.
void WriteBehaviour(TIniFile& ini, const BehaviourSettings& settings);

}  // namespace kanpyon::settings
