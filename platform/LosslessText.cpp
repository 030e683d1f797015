#include "platform/LosslessText.h"

#include <cstdint>

#include "ui/Cp932.h"

namespace kanpyon::platform {

namespace {

constexpr unsigned char FirstLead = 0xF0;
constexpr unsigned char LastLead = 0xF9;
constexpr unsigned char FirstTrail = 0x80;
constexpr unsigned char LastTrail = 0xFC;
constexpr std::uint32_t TrailCount = LastTrail - FirstTrail + 1;           // 125
constexpr std::uint32_t PairCount = (LastLead - FirstLead + 1) * TrailCount;  // 1250 values a pair
constexpr std::uint32_t LastCodePoint = 0x10FFFF;

bool IsEscapeLead(unsigned char byte) { return byte >= FirstLead && byte <= LastLead; }
bool IsEscapeTrail(unsigned char byte) { return byte >= FirstTrail && byte <= LastTrail; }
bool IsSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }
// Code page 932's user-defined characters land here, and a real one must not be read as an escape.
bool IsPrivateUse(char32_t unit) { return unit >= 0xE000 && unit <= 0xF8FF; }

void AppendPair(std::string& out, std::uint32_t value) {
  out += static_cast<char>(FirstLead + value / TrailCount);
  out += static_cast<char>(FirstTrail + value % TrailCount);
}

void AppendEscape(std::string& out, std::uint32_t codePoint) {
  AppendPair(out, codePoint / PairCount);
  AppendPair(out, codePoint % PairCount);
}

// Whether the bytes hold a double-byte character of the escapes' range.
bool HasEscapeLead(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (IsEscapeLead(byte)) return true;
    if (cp932::IsLeadByte(byte)) ++i;
  }
  return false;
}

// The bytes that write the text exactly, or nothing.
std::optional<std::string> PlainBytes(const Cp932Table& table, std::u16string_view text) {
  auto bytes = table.Encode(text);
  if (!bytes || HasEscapeLead(*bytes)) return std::nullopt;
  return bytes;
}

// ASCII is the same in code page 932 and UTF-16, and most names are nothing else.
bool IsAscii(std::u16string_view text) {
  for (const char16_t unit : text) {
    if (unit >= 0x80) return false;
  }
  return true;
}

bool IsAscii(std::string_view bytes) {
  for (const char byte : bytes) {
    if (static_cast<unsigned char>(byte) >= 0x80) return false;
  }
  return true;
}

bool NeedsEscapeAlways(std::u16string_view text) {
  for (const char16_t unit : text) {
    if (IsSurrogate(unit) || IsPrivateUse(unit)) return true;
  }
  return false;
}

void AppendUtf16(std::u16string& out, std::uint32_t codePoint) {
  if (codePoint < 0x10000) {
    out += static_cast<char16_t>(codePoint);
    return;
  }
  codePoint -= 0x10000;
  out += static_cast<char16_t>(0xD800 + (codePoint >> 10));
  out += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
}

// The code point of a well-formed escape starting at index, or nothing.
std::optional<std::uint32_t> EscapeAt(std::string_view narrow, std::size_t index) {
  if (index + 3 >= narrow.size()) return std::nullopt;
  const auto* b = reinterpret_cast<const unsigned char*>(narrow.data() + index);
  if (!IsEscapeLead(b[0]) || !IsEscapeTrail(b[1]) || !IsEscapeLead(b[2]) || !IsEscapeTrail(b[3])) {
    return std::nullopt;
  }
  const std::uint32_t high = (b[0] - FirstLead) * TrailCount + (b[1] - FirstTrail);
  const std::uint32_t low = (b[2] - FirstLead) * TrailCount + (b[3] - FirstTrail);
  const std::uint32_t codePoint = high * PairCount + low;
  // ASCII is never escaped: a pair that spelled a backslash or a NUL would be one character to
  // the byte rules and another to Windows.
  if (codePoint < 0x80 || codePoint > LastCodePoint) return std::nullopt;
  return codePoint;
}

// Whether LosslessNarrow writes the code point as an escape: code page 932 cannot write it, or it
// is a surrogate or private use. Any other pair is the user-defined characters it spells.
bool IsWrittenAsEscape(const Cp932Table& table, std::uint32_t codePoint) {
  if (codePoint >= 0x10000 || IsSurrogate(codePoint) || IsPrivateUse(codePoint)) return true;
  const char16_t unit = static_cast<char16_t>(codePoint);
  return !PlainBytes(table, std::u16string_view(&unit, 1));
}

}  // namespace

std::string LosslessNarrow(const Cp932Table& table, std::u16string_view text) {
  if (IsAscii(text)) return std::string(text.begin(), text.end());
  // Nearly every name converts whole; only a name with something code page 932 cannot write
  // pays for a look at each character.
  if (!NeedsEscapeAlways(text)) {
    if (auto whole = PlainBytes(table, text)) return *whole;
  }
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    const bool pair = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                      text[i + 1] <= 0xDFFF;
    if (pair) {
      AppendEscape(out, 0x10000 + ((unit - 0xD800u) << 10) + (text[i + 1] - 0xDC00u));
      ++i;
      continue;
    }
    // A lone surrogate is a valid Windows name too; it travels as its own value.
    const auto plain = IsSurrogate(unit) || IsPrivateUse(unit) ? std::nullopt : PlainBytes(table, text.substr(i, 1));
    if (plain) {
      out += *plain;
    } else {
      AppendEscape(out, unit);
    }
  }
  return out;
}

std::size_t NarrowCharLengthAt(std::string_view narrow, std::size_t index) {
  return EscapeAt(narrow, index) ? 4 : cp932::CharLengthAt(narrow, index);
}

std::u16string LosslessWide(const Cp932Table& table, std::string_view narrow) {
  if (IsAscii(narrow)) return std::u16string(narrow.begin(), narrow.end());
  if (!HasEscapeLead(narrow)) return table.Decode(narrow);
  std::u16string out;
  std::size_t plainStart = 0;
  std::size_t i = 0;
  while (i < narrow.size()) {
    const auto byte = static_cast<unsigned char>(narrow[i]);
    const auto codePoint = IsEscapeLead(byte) ? EscapeAt(narrow, i) : std::nullopt;
    if (codePoint && IsWrittenAsEscape(table, *codePoint)) {
      out += table.Decode(narrow.substr(plainStart, i - plainStart));
      AppendUtf16(out, *codePoint);
      i += 4;
      plainStart = i;
      continue;
    }
    i += cp932::IsLeadByte(byte) ? 2 : 1;
  }
  if (plainStart < narrow.size()) out += table.Decode(narrow.substr(plainStart));
  return out;
}

}  // namespace kanpyon::platform
