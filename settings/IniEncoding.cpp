#include "settings/IniEncoding.h"

#include <algorithm>
#include <optional>

namespace kanpyon {

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LEMark = "\xFF\xFE";
constexpr std::string_view Utf16BEMark = "\xFE\xFF";

constexpr char16_t EscapedByte = 0xDC00;

std::string_view MarkOf(IniEncoding encoding) {
  switch (encoding) {
    case IniEncoding::Utf8WithMark:
      return Utf8Mark;
    case IniEncoding::Utf16LE:
      return Utf16LEMark;
    case IniEncoding::Utf16BE:
      return Utf16BEMark;
    default:
      return {};
  }
}

// The code point of the well-formed UTF-8 character at index and its length, or nothing.
std::optional<std::pair<char32_t, std::size_t>> Utf8CharAt(std::string_view bytes, std::size_t index) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[index + i]); };
  const unsigned char first = byte(0);
  if (first < 0x80) return std::pair{char32_t{first}, std::size_t{1}};
  std::size_t length;
  char32_t code;
  char32_t least;
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2, code = first & 0x1F, least = 0x80;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3, code = first & 0x0F, least = 0x800;
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4, code = first & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  if (index + length > bytes.size()) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  return std::pair{code, length};
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::u16string Utf16Units(std::string_view bytes, bool bigEndian) {
  std::u16string text(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto first = static_cast<unsigned char>(bytes[2 * i]);
    const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
    text[i] = static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  }
  return text;
}

std::string Utf16Bytes(std::u16string_view text, bool bigEndian) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const auto character = Utf8CharAt(bytes, i);
    if (!character) return false;
    i += character->second;
  }
  return true;
}

std::u16string Utf8ToUtf16(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const auto character = Utf8CharAt(bytes, i);
    if (!character) {
      text += static_cast<char16_t>(EscapedByte + static_cast<unsigned char>(bytes[i]));
      ++i;
      continue;
    }
    const char32_t code = character->first;
    if (code < 0x10000) {
      text += static_cast<char16_t>(code);
    } else {
      text += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      text += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
    i += character->second;
  }
  return text;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      AppendUtf8(bytes, 0x10000 + ((unit - 0xD800u) << 10) + (text[i + 1] - 0xDC00u));
      ++i;
    } else if (unit >= EscapedByte + 0x80 && unit <= EscapedByte + 0xFF) {
      bytes += static_cast<char>(unit - EscapedByte);
    } else {
      // Any other lone surrogate is written as UTF-8 would write its value; it reads back as
      // escaped bytes.
      AppendUtf8(bytes, unit);
    }
  }
  return bytes;
}

IniContents DecodeIni(platform::Platform& platform, std::string_view bytes) {
  IniContents contents;
  if (bytes.starts_with(Utf16LEMark) || bytes.starts_with(Utf16BEMark)) {
    const bool bigEndian = bytes.starts_with(Utf16BEMark);
    contents.form.encoding = bigEndian ? IniEncoding::Utf16BE : IniEncoding::Utf16LE;
    bytes.remove_prefix(2);
    if (bytes.size() % 2 != 0) {
      contents.form.oddByte = std::string(bytes.substr(bytes.size() - 1));
      bytes.remove_suffix(1);
    }
    contents.text = platform.NarrowText(Utf16Units(bytes, bigEndian));
    return contents;
  }
  const bool marked = bytes.starts_with(Utf8Mark);
  if (marked) bytes.remove_prefix(Utf8Mark.size());
  const bool beyondAscii = std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
  if (marked || (beyondAscii && IsUtf8(bytes))) {
    contents.form.encoding = marked ? IniEncoding::Utf8WithMark : IniEncoding::Utf8;
    contents.text = beyondAscii ? platform.NarrowText(Utf8ToUtf16(bytes)) : std::string(bytes);
    return contents;
  }
  contents.text = std::string(bytes);
  return contents;
}

std::string EncodeIni(platform::Platform& platform, const IniForm& form, std::string_view text) {
  std::string bytes(MarkOf(form.encoding));
  switch (form.encoding) {
    case IniEncoding::Cp932:
      bytes += text;
      break;
    case IniEncoding::Utf8:
    case IniEncoding::Utf8WithMark:
      bytes += Utf16ToUtf8(platform.WideText(text));
      break;
    case IniEncoding::Utf16LE:
    case IniEncoding::Utf16BE:
      bytes += Utf16Bytes(platform.WideText(text), form.encoding == IniEncoding::Utf16BE);
      break;
  }
  return bytes + form.oddByte;
}

}  // namespace kanpyon
