// Files on the real system: attribute queries, enumeration and whole-file reads and replaces.
#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/win32/FileReplace_win.h"
#include "platform/win32/Handle.h"
#include "platform/win32/HeldRetry_win.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {

bool Win32Platform::DirectoryExists(const std::string& path) {
  if (path.empty()) return false;
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Win32Platform::FindFiles(const std::string& pattern, const platform::EntryVisitor& visit) {
  return enumerator_.Enumerate(Wide(pattern), [&visit](const WIN32_FIND_DATAW& data) {
    const std::uint64_t size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    const std::uint64_t written =
        (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
    return visit({Narrow(data.cFileName), data.dwFileAttributes, size, written});
  });
}

std::uint32_t Win32Platform::FileAttributes(const std::string& path) {
  return GetFileAttributesW(Wide(path).c_str());
}

platform::FileRead Win32Platform::ReadFileUpTo(const std::string& path, std::size_t maxBytes) {
  using platform::ReadStatus;
  const std::wstring name = Wide(path);
  // A folder refuses to be opened with access denied, and nothing will change that.
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return {ReadStatus::Unreadable, {}};
  }
  FileHandle file;
  // A program that opened the file without sharing it (a sharing violation) or is replacing it
  // (access denied while the old file is on its way out) lets go within a moment.
  const bool opened = TryWhileHeld(
      [&] {
        file.Reset(CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
        return static_cast<bool>(file);
      },
      [](DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED; }, ::Sleep);
  if (!opened) {
    const DWORD error = GetLastError();
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return {missing ? ReadStatus::Missing : ReadStatus::Unreadable, {}};
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size)) return {ReadStatus::Unreadable, {}};
  if (static_cast<unsigned long long>(size.QuadPart) > std::min<unsigned long long>(maxBytes, 0x7FFFFFFF)) {
    return {ReadStatus::TooLarge, {}};
  }
  auto bytes = ReadToEnd(file.Get());
  if (!bytes) return {ReadStatus::Unreadable, {}};
  return {ReadStatus::Read, std::move(*bytes)};
}

bool Win32Platform::CreateFolder(const std::string& path) {
  // Each folder on the way (after the drive's "C:\"), then the folder itself.
  const std::wstring name = Wide(path);
  for (std::size_t at = name.find(L'\\', 3); at != std::wstring::npos; at = name.find(L'\\', at + 1)) {
    CreateDirectoryW(name.substr(0, at).c_str(), nullptr);
  }
  CreateDirectoryW(name.c_str(), nullptr);
  const DWORD attributes = GetFileAttributesW(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Win32Platform::RemoveFile(const std::string& path) { return DeleteFileW(Wide(path).c_str()) != FALSE; }

bool Win32Platform::ReplaceWholeFile(const std::string& path, const std::string& contents) {
  FileReplaceSteps steps;
  return ReplaceFileContents(steps, Wide(path), contents);
}

}  // namespace kanpyon::win32
