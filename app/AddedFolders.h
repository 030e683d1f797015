// The folders the user adds to the menu, each a root of its own after ディスクトップ, and the rules
// of adding one: 「フォルダ追加」 refuses a folder the menu has already and one past the last.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace kanpyon {

// Why the folder cannot be added, in the words of the box that says so; nothing when it can.
// A folder counts as one of those named when the two are written alike (letter case and a
// trailing backslash aside) or resolve to one place (a junction, a short name): first the added
// folders ("added already"), then the roots the menu shows (the user folder, Favorites, the
// Desktop: "shown already"); with MaxAddedFolders added, any further one is one too many.
std::optional<std::string> AddFolderRefusal(platform::Platform& os, const std::vector<std::string>& added,
                                             const std::vector<std::string>& shownRoots, const std::string& folder);

}  // namespace kanpyon
