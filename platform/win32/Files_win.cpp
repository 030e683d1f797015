// Files on the real system: attribute queries, enumeration and whole-file reads and replaces.
#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/win32/Handle.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {

namespace {

std::wstring FolderOf(const std::wstring& path) {
  const auto slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash + 1);
}

bool WriteAll(HANDLE file, const std::string& contents) {
  std::size_t written = 0;
  while (written < contents.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(contents.size() - written, 1u << 20));
    DWORD done = 0;
    if (!WriteFile(file, contents.data() + written, chunk, &done, nullptr) || done == 0) return false;
    written += done;
  }
  return true;
}

// A temporary file that is deleted unless it was moved into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::wstring path) : path_(std::move(path)) {}
  ~TemporaryFile() {
    if (!path_.empty()) DeleteFileW(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::wstring& Path() const { return path_; }
  void Keep() { path_.clear(); }

 private:
  std::wstring path_;
};

}  // namespace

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
    if (!visit({Narrow(data.cFileName), data.dwFileAttributes})) break;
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
  std::string contents(size.LowPart, '\0');
  std::size_t done = 0;
  while (done < contents.size()) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), contents.data() + done, static_cast<DWORD>(contents.size() - done), &got, nullptr)) {
      return std::nullopt;
    }
    if (got == 0) break;
    done += got;
  }
  contents.resize(done);
  return contents;
}

bool Win32Platform::ReplaceWholeFile(const std::string& path, const std::string& contents) {
  const std::wstring target = Wide(path);
  // Checked here because a rename over a read-only file succeeds on some systems (Wine among
  // them), and the read-only file must stay as it is.
  const DWORD old = GetFileAttributesW(target.c_str());
  if (old != INVALID_FILE_ATTRIBUTES && (old & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    return false;
  }

  wchar_t name[MAX_PATH] = {};
  // Creates the file, so an unwritable folder fails here.
  if (GetTempFileNameW(FolderOf(target).c_str(), L"kpy", 0, name) == 0) return false;
  TemporaryFile temporary(name);
  {
    FileHandle file(CreateFileW(name, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file || !WriteAll(file.Get(), contents) || !FlushFileBuffers(file.Get())) return false;
  }
  const DWORD kept = old == INVALID_FILE_ATTRIBUTES ? 0 : old & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  // The new file keeps the old one's hidden and system marks.
  if (kept != 0) SetFileAttributesW(name, kept);
  if (!MoveFileExW(name, target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return false;
  temporary.Keep();
  return true;
}

}  // namespace kanpyon::win32
