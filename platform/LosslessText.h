// The program's narrow text and UTF-16 without loss, for both platforms' boundaries.
//
// Windows names are UTF-16; the program holds them as code page 932 bytes. A character that code
// page 932 writes exactly is written so, byte for byte as the system's own conversion writes it.
// Any other character (an accented letter, Hangul, an emoji, a lone surrogate, and a private-use
// character too) travels as an escape: two double-byte characters of code page 932's
// user-defined range, lead bytes 0xF0 to 0xF9 and trail bytes 0x80 to 0xFC, which carry the code
// point in base 1250. No escape byte is below 0x80, so no backslash, dot or ASCII letter can
// appear in one, and the program's byte rules (upper-casing a to z, backslash and dot tests) never
// touch it. Only this boundary writes and reads escapes, the idea of PEP 383's surrogateescape.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kanpyon::platform {

// Plain code page 932 as a system converts it.
class Cp932Table {
 public:
  virtual ~Cp932Table() = default;
  // The bytes of the text, which read back as exactly the text, or nothing when a character has
  // no form of its own in code page 932 (never a best fit: ï must not become i).
  virtual std::optional<std::string> Encode(std::u16string_view text) const = 0;
  virtual std::u16string Decode(std::string_view bytes) const = 0;
};

std::string LosslessNarrow(const Cp932Table& table, std::u16string_view text);
// Reads back the escapes LosslessNarrow writes, and only those: a pair that would spell ASCII or a
// character code page 932 writes itself is no escape. Every other byte sequence, a stray
// user-defined character written by hand among them, is decoded as plain code page 932.
std::u16string LosslessWide(const Cp932Table& table, std::string_view narrow);

// The length of the narrow text's character at index: 4 for an escape, else that of a code page
// 932 character (cp932::CharLengthAt), so that a cut never leaves half an escape behind. It knows
// no code page table, so a pair spelling a character code page 932 writes counts as 4 here too:
// a cut there still falls between characters.
std::size_t NarrowCharLengthAt(std::string_view narrow, std::size_t index);

}  // namespace kanpyon::platform
