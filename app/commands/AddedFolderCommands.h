// The added folders' commands of the "メニュー設定" sub-menu.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/commands/Rebuild.h"
#include "platform/Platform.h"
#include "settings/ProgramSettings.h"

namespace kanpyon::commands {

// "フォルダ追加": a folder from the browser joins the added folders after the others, and the menu
// is built anew. One the menu has already (an added folder, or one of `shownRoots`: the user
// folder and the Favorites and Desktop folders shown) is refused in a box that says so, as is any
// once twenty are added, before the browser opens. Cancelling the browser changes nothing.
void AddFolder(platform::Platform& platform, ProgramSettings& settings, const std::vector<std::string>& shownRoots,
               const Rebuild& rebuild);

// "フォルダ削除": the added folder at that place leaves the menu, without a question; the folder
// itself stays where it is.
void RemoveAddedFolder(ProgramSettings& settings, std::size_t index, const Rebuild& rebuild);

}  // namespace kanpyon::commands
