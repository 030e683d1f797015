// How hand-written settings files read: one table for the native reader test and for the Win32
// test that runs the same cases through GetPrivateProfileStringW, so the reader cannot drift from
// the profile functions. Texts are code page 932 bytes; Japanese as byte escapes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kanpyon::profile_cases {

struct ReadCase {
  const char* name;
  std::string text;  // the whole file
  const char* section;
  const char* key;
  std::optional<std::string> expected;  // nothing: the key reads as missing (the default)
  // Where Wine's profile functions answer otherwise than Microsoft documents for Windows: Wine's
  // answer. The reader follows the documentation.
  std::optional<std::string> wine = std::nullopt;
};

inline const std::string Zone = "\x83\x5D\x81\x5B\x83\x93";  // ゾーン: ゾ's second byte is "]"
inline const std::string Dji = "\x83\x61";                   // ヂ: its second byte is "a"
inline const std::string A = "\x83\x41";                     // ア: its second byte is "A"
inline const std::string Hyo = "\x95\x5C";                   // 表: its second byte is "\"
inline const std::string IdeographicSpace = "\x81\x40";

inline std::vector<ReadCase> ReadCases() {
  const std::string s = "[System]\r\n";
  return {
      // Quotes around the whole value go; any others stay.
      {"double quotes", s + "Path=\"C:\\My Dir\"\r\n", "System", "Path", "C:\\My Dir"},
      {"single quotes", s + "Path='C:\\My Dir'\r\n", "System", "Path", "C:\\My Dir"},
      {"quotes that do not match", s + "Path=\"abc'\r\n", "System", "Path", "\"abc'"},
      {"one quote alone", s + "Path=\"\r\n", "System", "Path", "\""},
      {"two quotes are empty", s + "Path=\"\"\r\n", "System", "Path", ""},
      {"a quote inside", s + "Path=\"a\"b\"\r\n", "System", "Path", "a\"b"},
      {"an opening quote only", s + "Path=\"abc\r\n", "System", "Path", "\"abc"},
      {"blanks inside quotes stay", s + "Path=  \" a \"  \r\n", "System", "Path", " a "},
      {"a blank after the closing quote", s + "Path=\"a\" \r\n", "System", "Path", "a"},
      {"quoted flag", "[SelFile]\r\nAllFiles=\"0\"\r\n", "SelFile", "AllFiles", "0"},
      // Blanks.
      {"blanks around key and value", s + "  Path  =  v  x  \r\n", "System", "Path", "v  x"},
      {"tabs, VT, FF and Ctrl-Z are blanks", s + "Path=\t\v\x1Av\f\t\r\n", "System", "Path", "v"},
      {"an ideographic space is no blank", s + "Path=" + IdeographicSpace + "v" + IdeographicSpace + "\r\n", "System",
       "Path", IdeographicSpace + "v" + IdeographicSpace},
      {"an empty value", s + "Path =   \r\n", "System", "Path", ""},
      {"an equals sign in the value", s + "Path=a=b\r\n", "System", "Path", "a=b"},
      {"a blank inside the key", s + "Pa th=v\r\n", "System", "Pa th", "v"},
      {"an empty key", s + "=v\r\n", "System", "", "v"},
      {"a NUL ends the value", s + std::string("Path=a\0b\r\n", 10), "System", "Path", "a"},
      {"a NUL ends the key", s + std::string("Pa\0th=v\r\n", 9), "System", "Pa", "v"},
      // Line ends.
      {"CR line ends", "[System]\rPath=x\rOther=y\r", "System", "Path", "x"},
      {"CR CR LF line ends", "[SelFile]\r\r\nAllFiles=0\r\r\n", "SelFile", "AllFiles", "0"},
      {"LF line ends", "[System]\nPath=x\n", "System", "Path", "x"},
      {"a CR inside a line ends it", s + "Path=a\rb\r\n", "System", "Path", "a"},
      {"no line end at the end", s + "Path=last", "System", "Path", "last"},
      // Duplicates: the first section of a name, and in it the first key.
      {"a duplicate key", s + "Path=first\r\nPath=second\r\n", "System", "Path", "first"},
      {"a duplicate section is not searched", s + "A=1\r\n[Other]\r\n[System]\r\nPath=second\r\n", "System", "Path",
       std::nullopt},
      {"the first of two sections", s + "Path=1\r\n[System]\r\nPath=2\r\n", "System", "Path", "1"},
      // Keys before any section belong to the section "".
      {"a key before any section", "Path=top\r\n[System]\r\n", "", "Path", "top"},
      {"a key before any section is not in the next", "Path=top\r\n[System]\r\n", "System", "Path", std::nullopt},
      {"a header without a name", "[]\r\nPath=v\r\n", "", "Path", std::nullopt},
      // Comments and lines without "=".
      {"a comment line", s + ";Path=c\r\nPath=v\r\n", "System", "Path", "v"},
      {"a comment is a key of its own", s + ";Path=c\r\n", "System", ";Path", "c"},
      {"a line without equals hides the key", s + "Path\r\nPath=v\r\n", "System", "Path", std::nullopt},
      // Headers.
      {"blanks inside the brackets", "[ System ]\r\nPath=v\r\n", "System", "Path", "v"},
      {"text after the header", "[System] ; note\r\nPath=v\r\n", "System", "Path", "v"},
      {"the name runs to the last bracket", "[Sys]tem]\r\nPath=v\r\n", "Sys]tem", "Path", "v"},
      {"an unclosed header is a key", "[System\r\nPath=v\r\n", "", "Path", "v"},
      {"an indented header", "   [System]\r\nPath=v\r\n", "System", "Path", "v"},
      {"a bracket as second byte closes nothing", "[" + Zone + "]\r\nK=v\r\n", Zone.c_str(), "K", "v"},
      {"a header whose only bracket is a second byte", "[\x83\x5D\r\nK=v\r\n", "", "K", "v"},
      // Names: a..z without case, double-byte characters as they are.
      {"names without case", "[system]\r\npath=v\r\n", "SYSTEM", "PATH", "v"},
      {"fullwidth letters keep their case", "[\x82\x93\x82\x99\x82\x93]\r\nK=v\r\n", "\x82\x72\x82\x78\x82\x72", "K",
       std::nullopt},
      {"second bytes are not upper-cased", s + Dji + "=dji\r\n" + A + "=a\r\n", "System", A.c_str(), "a"},
      {"a second byte that looks like a letter", s + Dji + "=dji\r\n", "System", A.c_str(), std::nullopt},
      {"a backslash as second byte", s + Hyo + "=hyo\r\n", "System", Hyo.c_str(), "hyo"},
      // The 2047-byte cut, after the quotes are gone.
      {"a long value is cut", s + "Path=" + std::string(3000, 'a') + "\r\n", "System", "Path", std::string(2047, 'a')},
      {"a quoted value of 2047 bytes keeps them all", s + "Path=\"" + std::string(2047, 'a') + "\"\r\n", "System",
       "Path", std::string(2047, 'a'),
       // Wine drops the last byte when the closing quote would just fit the buffer; Microsoft
       // documents that the quotes are discarded and that the string is cut to the buffer
       // (learn.microsoft.com/windows/win32/api/winbase/nf-winbase-getprivateprofilestringw).
       std::string(2046, 'a')},
      {"a long quoted value is cut", s + "Path=\"" + std::string(3000, 'a') + "\"\r\n", "System", "Path",
       std::string(2047, 'a')},
      {"a cut may end in a blank", s + "Path=" + std::string(2046, 'a') + " b\r\n", "System", "Path",
       std::string(2046, 'a') + " "},
      {"a cut keeps double-byte characters whole", s + "Path=" + std::string(2046, 'a') + Hyo + "\r\n", "System",
       "Path", std::string(2046, 'a')},
  };
}

// The same file in each encoding the reader knows.
struct EncodingCase {
  const char* name;
  std::string bytes;
  std::string expected;  // Path's value, code page 932
  // Why the profile functions may read the file otherwise, where they may.
  const char* unlikeTheProfileFunctions = nullptr;
};

inline std::string Utf16(std::u16string_view text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

inline std::vector<EncodingCase> EncodingCases() {
  const std::u16string text = u"[System]\r\nPath=C:\\\u8868\u793A\r\n";  // C:\表示
  const std::string utf8 = "[System]\r\nPath=C:\\\xE8\xA1\xA8\xE7\xA4\xBA\r\n";
  const std::string expected = "C:\\" + Hyo + "\x8E\xA6";
  return {
      {"UTF-16 little-endian with its mark", Utf16(text, false), expected},
      {"UTF-16 big-endian with its mark", Utf16(text, true), expected},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8, expected},
      {"UTF-8 without a mark", utf8, expected, "they read a file without a mark in the system's ANSI code page"},
      {"code page 932", "[System]\r\nPath=" + expected + "\r\n", expected,
       "they read it in the system's ANSI code page, which is 932 only on a Japanese system"},
  };
}

}  // namespace kanpyon::profile_cases
