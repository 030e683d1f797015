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

// What may follow a lead byte as the second byte of a double-byte character: 0x40..0x7E and
// 0x80..0xFC.
constexpr bool IsTrailByte(unsigned char byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// Whether the byte at index is the second byte of a double-byte character.
bool IsTrailByteAt(std::string_view text, std::size_t index);

// The length of the character at index: 2 for a lead byte with a second byte after it, else 1.
// A lead byte followed by a byte that cannot be a second byte (a line end, a blank) stands
// alone, as the system's conversion reads it, so it never swallows the line end.
constexpr std::size_t CharLengthAt(std::string_view text, std::size_t index) {
  return IsLeadByte(static_cast<unsigned char>(text[index])) && index + 1 < text.size() &&
                 IsTrailByte(static_cast<unsigned char>(text[index + 1]))
             ? 2
             : 1;
}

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

// Upper-cases a..z only where they stand as characters of their own: a double-byte character
// keeps both bytes, so ヂ (83 61) stays apart from ア (83 41).
std::string UpperAsciiChars(std::string_view text);

}  // namespace kanpyon::cp932
