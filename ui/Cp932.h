// Byte-string helpers that know CP932's double-byte characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kanpyon::cp932 {

// First byte of a double-byte character: 0x81..0x9F and 0xE0..0xFC.
constexpr bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Whether the byte at index is the second byte of a double-byte character.
bool IsTrailByteAt(std::string_view text, std::size_t index);

// Index of the last backslash that is a real backslash (not the second byte of a double-byte
// character), or npos.
std::size_t LastBackslash(std::string_view path);

// Whether the path's last byte is a real backslash.
bool EndsWithBackslash(std::string_view path);

// One byte of UpperAscii, for comparisons that upper-case as they go.
constexpr unsigned char UpperAsciiByte(unsigned char byte) {
  return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 0x20) : byte;
}

// Every byte 0x61..0x7A (a..z) is lowered by 0x20, the second byte of a double-byte
// character too: the program has always upper-cased names that way.
std::string UpperAscii(std::string_view text);

}  // namespace kanpyon::cp932
