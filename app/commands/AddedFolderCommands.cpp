#include "app/commands/AddedFolderCommands.h"

#include "app/AddedFolders.h"
#include "settings/AddedFolders.h"
#include "ui/Texts.h"

namespace kanpyon::commands {

void AddFolder(platform::Platform& platform, ProgramSettings& settings, const std::vector<std::string>& shownRoots,
               const Rebuild& rebuild) {
  if (settings.AddedFolders.size() >= static_cast<std::size_t>(settings::MaxAddedFolders)) {
    platform.ShowErrorBox(text::TooManyFolders);
    return;
  }
  const auto chosen = platform.BrowseForFolder(text::FolderBrowserTitle);
  if (!chosen) return;
  // Asked again after the browser: a command in its loop may have changed the list meanwhile.
  if (const auto refusal = AddFolderRefusal(platform, settings.AddedFolders, shownRoots, *chosen)) {
    platform.ShowErrorBox(*refusal);
    return;
  }
  settings.AddedFolders.push_back(*chosen);
  rebuild(settings.FolderInForce());
}

void RemoveAddedFolder(ProgramSettings& settings, std::size_t index, const Rebuild& rebuild) {
  if (index >= settings.AddedFolders.size()) return;
  settings.AddedFolders.erase(settings.AddedFolders.begin() + static_cast<std::ptrdiff_t>(index));
  rebuild(settings.FolderInForce());
}

}  // namespace kanpyon::commands
