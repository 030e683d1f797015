// Paths longer than MAX_PATH: the file functions take them where Windows allows it (the
// manifest's longPathAware, Windows 10 1607 on), the shell's functions do not
// (learn.microsoft.com/windows/win32/fileio/maximum-file-path-limitation).
#pragma once

#include <string>

namespace kanpyon::win32 {

// The plain form of a path in the \\?\ form (\\?\C:\x is C:\x, \\?\UNC\s\x is \\s\x), without a
// trailing backslash.
std::wstring PlainForm(const std::wstring& path);

// A path the shell takes: the path itself when it is shorter than MAX_PATH, else its short (8.3)
// form where the volume keeps short names and that form is short enough, else the path itself.
std::wstring ShellForm(const std::wstring& path);

// The path the shell is asked to open: ShellForm's, and under Wine (`wine`) the \\?\ form of the
// short name that stands for a path MAX_PATH or more long. Wine's CreateProcess writes the long
// form of a program's name into a buffer of MAX_PATH and, when it does not fit, starts whatever
// that buffer held before (ERROR_INVALID_NAME or ERROR_FILE_NOT_FOUND, as the stack happens to
// be); a \\?\ name it leaves as it is. Windows' shell functions take no \\?\ form, and its
// CreateProcess starts a short name as given.
// https://learn.microsoft.com/windows/win32/fileio/maximum-file-path-limitation
std::wstring OpenForm(const std::wstring& path, bool wine);

}  // namespace kanpyon::win32
