#include "shell/Common.h"

#include "ui/Cp932.h"

namespace kanpyon::shell {

namespace {

// The index of the last "\" or ":" that is not the second byte of a double-byte character.
std::size_t LastSeparator(const std::string& path) {
  std::size_t last = std::string::npos;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const auto byte = static_cast<unsigned char>(path[i]);
    if (cp932::IsLeadByte(byte)) {
      ++i;
    } else if (byte == '\\' || byte == ':') {
      last = i;
    }
  }
  return last;
}

}  // namespace

std::string ParentPath(const std::string& path) {
  const std::size_t last = LastSeparator(path);
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

std::string ChangeFileExt(const std::string& path, const std::string& extension) {
  const std::size_t nameStart = ParentPath(path).size();
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < nameStart) return path + extension;
  return path.substr(0, dot) + extension;
}

std::string FindLongName(platform::Platform& platform, const std::string& path) {
  std::string name;
  // No wildcard is added, and every kind of entry counts (hidden, system, folder...).
  platform.FindFiles(path, [&name](const platform::FoundEntry& entry) {
    name = entry.name;
    return false;
  });
  return name;
}

void BuildLongPath(platform::Platform& platform, const std::string& path, std::string& result) {
  std::string p = path;
  if (cp932::EndsWithBackslash(p)) p.pop_back();
  const std::string parent = ParentPath(p);
  // A root, or what cannot be taken apart further.
  if (p.size() < 3 || parent.size() >= p.size()) {
    result += p;
    return;
  }
  BuildLongPath(platform, parent, result);
  const std::string name = FindLongName(platform, p);
  if (name.empty()) {
    result = p;
  } else {
    result += "\\" + name;
  }
}

std::string GetLongPath(platform::Platform& platform, const std::string& path) {
  std::string result;
  BuildLongPath(platform, path, result);
  return result;
}

namespace {

std::string LongFormOf(platform::Platform& platform, const std::optional<std::string>& folder) {
  if (!folder || folder->empty()) return {};
  return GetLongPath(platform, *folder);
}

std::string WithBackslash(std::string path) {
  if (!cp932::EndsWithBackslash(path)) path += '\\';
  return path;
}

}  // namespace

std::string GetDesktopPath(platform::Platform& platform) { return LongFormOf(platform, platform.ShellDesktopFolder()); }

std::string GetFavoritesPath(platform::Platform& platform) {
  return LongFormOf(platform, platform.ShellFavoritesFolder());
}

std::optional<ShellFolders> DeriveShellFolders(const std::string& desktopPath, const std::string& favoritesPath) {
  const std::size_t last = cp932::LastBackslash(desktopPath);
  // Counting from 1, a last backslash at 1 or nowhere leaves no parent folder to work with.
  if (last == std::string::npos || last == 0) return std::nullopt;
  ShellFolders folders;
  folders.DesktopPath = WithBackslash(desktopPath);
  folders.FavoritesPath =
      favoritesPath.empty() ? desktopPath.substr(0, last + 1) + "Favorites\\" : WithBackslash(favoritesPath);
  return folders;
}

}  // namespace kanpyon::shell
