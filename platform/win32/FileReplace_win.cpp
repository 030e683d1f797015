#include "platform/win32/FileReplace_win.h"

#include <algorithm>

#include "platform/win32/Handle.h"
#include "platform/win32/HeldRetry_win.h"

namespace kanpyon::win32 {

namespace {

// A scanner, the indexer or a sync client opens a fresh file for a moment, and a move then fails
// with one of these; ERROR_UNABLE_TO_REMOVE_REPLACED leaves both files under their own names, so
// trying again is safe (learn.microsoft.com/windows/win32/api/winbase/nf-winbase-replacefilew).
bool IsHeld(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_UNABLE_TO_REMOVE_REPLACED;
}

template <typename Step>
bool TryWhileHeld(FileReplaceSteps& steps, Step step) {
  return win32::TryWhileHeld(step, IsHeld, [&](DWORD milliseconds) { steps.Wait(milliseconds); });
}

std::wstring FolderOf(const std::wstring& path) {
  const auto slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring(L".\\") : path.substr(0, slash + 1);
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

bool Rewind(HANDLE file) { return SetFilePointerEx(file, LARGE_INTEGER{}, nullptr, FILE_BEGIN) != 0; }

// The whole file made the contents and pushed to the disk.
bool Overwrite(HANDLE file, const std::string& contents) {
  return Rewind(file) && WriteAll(file, contents) && SetEndOfFile(file) && FlushFileBuffers(file);
}

bool RewriteInPlace(const std::wstring& target, const std::string& contents) {
  FileHandle file(CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  const auto old = ReadToEnd(file.Get());
  if (!old) return false;
  if (Overwrite(file.Get(), contents) && Rewind(file.Get()) && ReadToEnd(file.Get()) == contents) return true;
  // The old contents back, as far as the file still takes writes.
  Overwrite(file.Get(), *old);
  return false;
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

BOOL FileReplaceSteps::MakeTemporary(const std::wstring& folder, std::wstring& name) {
  // GetTempFileNameW writes into MAX_PATH characters and refuses a folder longer than
  // MAX_PATH - 14, so the name is made here as it makes one: kpyXXXX.tmp, XXXX from the clock,
  // the next number while a name is taken.
  const DWORD start = GetTickCount();
  for (DWORD n = 0; n <= 0xFFFF; ++n) {
    wchar_t number[5] = {};
    swprintf(number, 5, L"%04X", static_cast<unsigned>((start + n) & 0xFFFF));
    name = folder + L"kpy" + number + L".tmp";
    const FileHandle file(
        CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) return TRUE;
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return FALSE;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return FALSE;
}

BOOL FileReplaceSteps::Replace(const std::wstring& target, const std::wstring& replacement) {
  // Merge errors (attributes or ACLs that cannot be carried over) leave the new file as a move
  // would, which is no reason to keep the old contents.
  return ::ReplaceFileW(target.c_str(), replacement.c_str(), nullptr,
                      REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr);
}

BOOL FileReplaceSteps::Move(const std::wstring& from, const std::wstring& to) {
  return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

void FileReplaceSteps::Wait(DWORD milliseconds) { ::Sleep(milliseconds); }

std::optional<std::string> ReadToEnd(HANDLE file) {
  std::string contents;
  char buffer[1 << 16];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) return std::nullopt;
    if (got == 0) return contents;
    contents.append(buffer, got);
  }
}

bool ReplaceFileContents(FileReplaceSteps& steps, const std::wstring& target, const std::string& contents) {
  // Checked here because a move over a read-only file succeeds on some systems (Wine among
  // them), and the read-only file must stay as it is.
  const DWORD old = GetFileAttributesW(target.c_str());
  const bool exists = old != INVALID_FILE_ATTRIBUTES;
  if (exists && (old & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) return false;

  std::wstring name;
  FileHandle file;
  // A temporary file that cannot be opened counts as not made.
  const bool named = steps.MakeTemporary(FolderOf(target), name) != 0;
  if (named) {
    file.Reset(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  }
  TemporaryFile temporary(named ? name : L"");
  if (!file) return exists && RewriteInPlace(target, contents);
  const bool written = WriteAll(file.Get(), contents) && FlushFileBuffers(file.Get());
  file.Reset();
  if (!written) return false;
  // The new file keeps the old one's hidden and system marks.
  const DWORD kept = exists ? old & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM) : 0;
  if (kept != 0) SetFileAttributesW(name.c_str(), kept);

  bool oldFileGone = false;
  if (exists) {
    if (TryWhileHeld(steps, [&] { return steps.Replace(target, temporary.Path()); })) {
      temporary.Keep();
      return true;
    }
    // Only these two leave the old file gone from its name and the new one still beside it.
    const DWORD error = GetLastError();
    if (error != ERROR_UNABLE_TO_MOVE_REPLACEMENT && error != ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) return false;
    oldFileGone = true;
  }
  const bool moved = TryWhileHeld(steps, [&] { return steps.Move(temporary.Path(), target); });
  // With the old file gone from its name, the temporary file holds the only copy of the settings.
  if (moved || oldFileGone) temporary.Keep();
  return moved;
}

}  // namespace kanpyon::win32
