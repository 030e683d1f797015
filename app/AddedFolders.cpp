#include "app/AddedFolders.h"

#include <algorithm>

#include "settings/AddedFolders.h"
#include "ui/FillIn.h"
#include "ui/Texts.h"

namespace kanpyon {

namespace {

// The folder's resolved path, or the path as written where it cannot be resolved (not there).
std::string Resolved(platform::Platform& os, const std::string& folder) {
  std::string resolved = os.FinalPath(folder);
  return resolved.empty() ? folder : resolved;
}

bool AnyIs(platform::Platform& os, const std::vector<std::string>& folders, const std::string& folder,
           const std::string& resolved) {
  return std::any_of(folders.begin(), folders.end(), [&](const std::string& other) {
    return !other.empty() && (settings::SameFolderPath(other, folder) || settings::SameFolderPath(Resolved(os, other), resolved));
  });
}

}  // namespace

std::optional<std::string> AddFolderRefusal(platform::Platform& os, const std::vector<std::string>& added,
                                             const std::vector<std::string>& shownRoots, const std::string& folder) {
  const std::string resolved = Resolved(os, folder);
  if (AnyIs(os, added, folder, resolved)) return FillIn(text::FolderAlreadyAdded, folder);
  if (AnyIs(os, shownRoots, folder, resolved)) return FillIn(text::FolderAlreadyShown, folder);
  if (added.size() >= static_cast<std::size_t>(settings::MaxAddedFolders)) return std::string(text::TooManyFolders);
  return std::nullopt;
}

}  // namespace kanpyon
