#include "app/entries/ScanRules.h"

#include "platform/Platform.h"
#include "ui/Cp932.h"

namespace kanpyon {

bool PassesFindMask(std::uint32_t attributes, std::uint32_t mask) {
  namespace attr = platform::attr;
  constexpr std::uint32_t special = attr::Hidden | attr::System | attr::VolumeLabel | attr::Directory;
  return (attributes & special & ~mask) == 0;
}

std::string FileExtension(std::string_view name) {
  // A dot byte is never the second byte of a double-byte character, so a plain search is safe.
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  return cp932::UpperAscii(name.substr(dot + 1));
}

EntryKind FileKind(std::string_view ext) {
  if (ext == "EXE") return EntryKind::Exe;
  if (ext == "URL") return EntryKind::Url;
  if (ext == "LNK") return EntryKind::Lnk;
  return EntryKind::Other;
}

std::string FileCaption(std::string_view name, EntryKind kind) {
  if (kind == EntryKind::Url || kind == EntryKind::Lnk) return std::string(name.substr(0, name.rfind('.')));
  return std::string(name);
}

}  // namespace kanpyon
