#include "settings/AddedFolders.h"

#include <algorithm>

#include "ui/Cp932.h"

namespace kanpyon::settings {

namespace {

constexpr char Folders[] = "Folders";

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "C:\..." or "\\server\share..."; "C:" alone, "C:folder" and "\folder" depend on the current
// folder of the moment, and a relative path on it too.
bool IsFullPath(std::string_view path) {
  if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == ':' && path[2] == '\\') return true;
  return path.size() > 2 && path[0] == '\\' && path[1] == '\\';
}

// Without a trailing backslash, but a drive's root keeps it ("C:\").
std::string_view WithoutTrailingBackslash(std::string_view path) {
  if (path.size() > 3 && cp932::EndsWithBackslash(path)) path.remove_suffix(1);
  return path;
}

}  // namespace

std::string AddedFolderKey(int slot) { return "Path" + std::to_string(slot); }

bool SameFolderPath(std::string_view a, std::string_view b) {
  return cp932::UpperAsciiChars(WithoutTrailingBackslash(a)) == cp932::UpperAsciiChars(WithoutTrailingBackslash(b));
}

std::vector<std::string> ReadAddedFolders(const TIniFile& ini) {
  std::vector<std::string> folders;
  for (int slot = 1; slot <= MaxAddedFolders; ++slot) {
    const std::string value = ini.ReadString(Folders, AddedFolderKey(slot), "");
    if (!IsFullPath(value)) continue;
    const std::string folder(WithoutTrailingBackslash(value));
    const bool named = std::any_of(folders.begin(), folders.end(),
                                   [&](const std::string& earlier) { return SameFolderPath(earlier, folder); });
    if (!named) folders.push_back(folder);
  }
  return folders;
}

void WriteAddedFolders(TIniFile& ini, const std::vector<std::string>& folders) {
  if (ReadAddedFolders(ini) == folders) return;
  const std::size_t written = std::min<std::size_t>(folders.size(), MaxAddedFolders);
  for (std::size_t i = 0; i < written; ++i) ini.WriteString(Folders, AddedFolderKey(static_cast<int>(i) + 1), folders[i]);
  for (int slot = static_cast<int>(written) + 1; slot <= MaxAddedFolders; ++slot) ini.DeleteKey(Folders, AddedFolderKey(slot));
}

}  // namespace kanpyon::settings
