// The whole-file replace on the real file system, with the calls Windows may refuse behind one
// small interface, so that tests can make each of them fail as real systems do now and then.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace kanpyon::win32 {

// One Win32 call each; each returns what its call returns and leaves the error for GetLastError.
class FileReplaceSteps {
 public:
  virtual ~FileReplaceSteps() = default;
  // Makes an empty temporary file in the folder (a path ending in a backslash) and names it.
  virtual BOOL MakeTemporary(const std::wstring& folder, std::wstring& name);
  // ReplaceFileW, no backup.
  virtual BOOL Replace(const std::wstring& target, const std::wstring& replacement);
  // MoveFileExW over an existing file, written through.
  virtual BOOL Move(const std::wstring& from, const std::wstring& to);
  virtual void Wait(DWORD milliseconds);
};

// Replaces the file's contents. First choice: a temporary file beside it, flushed, then moved
// over it (ReplaceFileW when the file is there, so that it keeps its security, creation time
// and short name; MoveFileExW when not), a move that finds the file held by another program
// tried again for about a second. Where no temporary file can be made beside it (a folder that
// refuses new files), the file itself is rewritten, flushed and read back. False, with the old
// file whole, when the file is read-only or a folder, or when every way fails.
bool ReplaceFileContents(FileReplaceSteps& steps, const std::wstring& target, const std::string& contents);

// What is left of the file from its current position; nothing when a read fails.
std::optional<std::string> ReadToEnd(HANDLE file);

}  // namespace kanpyon::win32
