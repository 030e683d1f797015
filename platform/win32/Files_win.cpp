// Files on the real system: attribute queries, enumeration and whole-file reads and replaces.
#include <windows.h>

#include <optional>
#include <string>

#include "platform/win32/FileReplace_win.h"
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
  WIN32_FIND_DATAW data;
  // The basic information level skips the short names, and large fetches cut the calls per
  // folder; together they halve the cost of a scan under Wine.
  FindHandle find(FindFirstFileExW(Wide(pattern).c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                   FIND_FIRST_EX_LARGE_FETCH));
  if (!find) return false;
  do {
    const std::uint64_t size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    const std::uint64_t written =
        (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
    if (!visit({Narrow(data.cFileName), data.dwFileAttributes, size, written})) break;
  } while (FindNextFileW(find.Get(), &data));
  return true;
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
