#include "platform/win32/LongPaths_win.h"

#include <windows.h>

#include <string_view>

namespace kanpyon::win32 {

namespace {

constexpr std::wstring_view UncPrefix = L"\\\\?\\UNC\\";
constexpr std::wstring_view LocalPrefix = L"\\\\?\\";

// The \\?\ form, which every W file function takes at any length on every Windows.
std::wstring ExtendedForm(const std::wstring& path) {
  if (path.starts_with(LocalPrefix)) return path;
  if (path.starts_with(L"\\\\")) return std::wstring(UncPrefix) + path.substr(2);
  return std::wstring(LocalPrefix) + path;
}

}  // namespace

std::wstring PlainForm(const std::wstring& path) {
  std::wstring plain = path;
  if (path.starts_with(UncPrefix)) {
    plain = L"\\\\" + path.substr(UncPrefix.size());
  } else if (path.starts_with(LocalPrefix)) {
    plain = path.substr(LocalPrefix.size());
  }
  if (!plain.empty() && plain.back() == L'\\') plain.pop_back();
  return plain;
}

std::wstring ShellForm(const std::wstring& path) {
  if (path.size() < MAX_PATH) return path;
  const std::wstring extended = ExtendedForm(path);
  const DWORD needed = GetShortPathNameW(extended.c_str(), nullptr, 0);
  if (needed == 0) return path;
  std::wstring shortForm(needed, L'\0');
  const DWORD length = GetShortPathNameW(extended.c_str(), shortForm.data(), needed);
  if (length == 0 || length >= needed) return path;
  shortForm.resize(length);
  shortForm = PlainForm(shortForm);
  return shortForm.size() < MAX_PATH ? shortForm : path;
}

std::wstring OpenForm(const std::wstring& path, bool wine) {
  const std::wstring shell = ShellForm(path);
  return wine && shell != path ? ExtendedForm(shell) : shell;
}

}  // namespace kanpyon::win32
