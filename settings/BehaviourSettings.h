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
// Each key only where its value differs from what the file reads as, so a file stays as it is
// for everything the user did not change: without Watch while folders are watched, without a
// hotkey's key while there is none, with a value the program could not read as the user wrote
// it until another is set. Watch is written as 1 or 0.
void WriteBehaviour(TIniFile& ini, const BehaviourSettings& settings);

}  // namespace kanpyon::settings
