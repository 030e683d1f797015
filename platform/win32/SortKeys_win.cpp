#include "platform/win32/SortKeys_win.h"

#include <iterator>

#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {

int SortKeyMaker::Map(std::wstring_view name, char* key, int size) const {
  // With LCMAP_SORTKEY the destination holds bytes, and its size is counted in bytes.
  return mapper_(LOCALE_NAME_USER_DEFAULT, flags_, name.data(), static_cast<int>(name.size()),
                 reinterpret_cast<LPWSTR>(key), size, nullptr, nullptr, 0);
}

std::string SortKeyMaker::Key(std::wstring_view name) {
  if (name.empty()) return {};
  // Most keys fit in this; a longer one is measured first.
  char room[512];
  int length = Map(name, room, sizeof room);
  if (length == 0 && GetLastError() == ERROR_INVALID_FLAGS && (flags_ & SORT_DIGITSASNUMBERS)) {
    flags_ &= ~static_cast<DWORD>(SORT_DIGITSASNUMBERS);
    length = Map(name, room, sizeof room);
  }
  if (length > 0) return std::string(room, static_cast<std::size_t>(length - 1));
  length = Map(name, nullptr, 0);
  if (length <= 0) return {};
  std::string key(static_cast<std::size_t>(length), '\0');
  length = Map(name, key.data(), length);
  key.resize(length > 0 ? static_cast<std::size_t>(length - 1) : 0);
  return key;
}

// Most names are ASCII: those are widened here, without the lossless conversion's allocations.
std::string Win32Platform::SortKey(const std::string& name) {
  wchar_t ascii[128];
  if (name.size() > std::size(ascii)) return sortKeys_.Key(Wide(name));
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if (byte >= 0x80) return sortKeys_.Key(Wide(name));
    ascii[i] = byte;
  }
  return sortKeys_.Key(std::wstring_view(ascii, name.size()));
}

}  // namespace kanpyon::win32
