// How one enumerated file becomes an entry: the find mask, the extension, the kind
// and the caption.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/entries/Entry.h"

namespace kanpyon {

// The mask the folder scan enumerates with: folders and files, not hidden or system ones.
constexpr std::uint32_t ScanMask = 0x18;

// The runtime library's find rule: an entry is skipped when it carries one of the special
// attributes (hidden, system, volume label, directory) that the mask does not name; other
// attributes never matter.
bool PassesFindMask(std::uint32_t attributes, std::uint32_t mask);

// The upper-cased text after the last dot; empty without a dot, when the dot is the first
// character, or when it is the last.
std::string FileExtension(std::string_view name);

// The kind of a file (never a folder) with that extension.
EntryKind FileKind(std::string_view ext);

// The menu caption: URL and LNK files drop their last extension.
std::string FileCaption(std::string_view name, EntryKind kind);

}  // namespace kanpyon
