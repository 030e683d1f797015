// Files on the real system: attribute queries, enumeration and whole-file reads and replaces.
#include <windows.h>

#include <optional>
#include <string>

#include "platform/win32/FileReplace_win.h"
#include "platform/win32/FindFiles_win.h"
#include "platform/win32/Handle.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {

bool Win32Platform::DirectoryExists(const std::string& path) {
  if (path.empty()) return false;
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Win32Platform::FindFiles(const std::string& pattern, const platform::EntryVisitor& visit) {
  static FindSteps steps;
  static Enumerator enumerator(steps);
  return enumerator.Enumerate(Wide(pattern), [&visit](const WIN32_FIND_DATAW& data) {
    return visit({Narrow(data.cFileName), data.dwFileAttributes});
  });
}

std::uint32_t Win32Platform::FileAttributes(const std::string& path) {
  return GetFileAttributesW(Wide(path).c_str());
}

std::optional<std::string> Win32Platform::ReadWholeFile(const std::string& path) {
  FileHandle file(CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size) || size.HighPart != 0 || size.LowPart > 0x7FFFFFFF) return std::nullopt;
  return ReadToEnd(file.Get());
}

bool Win32Platform::ReplaceWholeFile(const std::string& path, const std::string& contents) {
  FileReplaceSteps steps;
  return ReplaceFileContents(steps, Wide(path), contents);
}

}  // namespace kanpyon::win32
