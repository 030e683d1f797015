// Sort keys in Explorer's order from the system's own tables: LCMapStringEx with LCMAP_SORTKEY
// on the user's locale, digits as numbers, case, width and kana type ignored.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace kanpyon::win32 {

// LCMapStringEx's shape, so that a test can stand in for a system that refuses a flag.
using SortKeyMapper = int(WINAPI*)(LPCWSTR locale, DWORD flags, LPCWSTR source, int sourceLength, LPWSTR destination,
                                   int destinationLength, LPNLSVERSIONINFO version, LPVOID reserved, LPARAM handle);

class SortKeyMaker {
 public:
  explicit SortKeyMaker(SortKeyMapper mapper = ::LCMapStringEx) : mapper_(mapper) {}

  // The key's bytes without the terminating zero; empty for an empty name.
  std::string Key(std::wstring_view name);

 private:
  int Map(std::wstring_view name, char* key, int size) const;

  SortKeyMapper mapper_;
  // "SORT_DIGITSASNUMBERS  Windows 7: Treat digits as numbers during sorting", and a flag the
  // system does not know fails the call with ERROR_INVALID_FLAGS: Windows Vista sorts digits as
  // text, and keeps the other flags.
  // https://learn.microsoft.com/windows/win32/api/winnls/nf-winnls-lcmapstringex
  DWORD flags_ = LCMAP_SORTKEY | SORT_DIGITSASNUMBERS | LINGUISTIC_IGNORECASE | NORM_IGNOREWIDTH | NORM_IGNOREKANATYPE;
};

}  // namespace kanpyon::win32
