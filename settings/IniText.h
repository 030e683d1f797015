// The text of an INI file, parsed once and held line by line, read the way the profile functions
// read it, so that setting one value rewrites one line and leaves every other line, comment and
// line end as it was.
//
// How a line reads (code page 932 text, double-byte characters kept whole):
// - Line ends are CR LF, LF or a lone CR; blanks (space, tab, VT, FF, Ctrl-Z) around a line do
//   not count, and a blank line is nothing.
// - "[name]" starts a section, its name running to the line's last "]" and taken without the
//   blanks inside the brackets. Lines before the first header belong to a section named "".
// - Any other line is a key: the name up to the first "=", the value after it, blanks around
//   both removed; a value wholly enclosed in matching double or single quotes loses them. A line
//   without "=" is a key without a value (it reads as missing). Comment lines (";") are keys
//   whose names start with ";", so they never match a name the program asks for.
// - Names match without regard to the case of a..z; a name or a value ends at a NUL.
// - Only the first section of a name is searched, and in it the first key of a name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kanpyon {

class IniText {
 public:
  IniText() = default;
  explicit IniText(std::string_view text);

  // The key's value, or nothing when the section or the key is missing or the key has no "=".
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  // Every key line as (section, key), in file order.
  std::vector<std::pair<std::string, std::string>> Keys() const;
  // Rewrites the key's line (unless it already reads as the value), or adds the key after the
  // section's last key, or adds the section at the end. The value is quoted where it would not
  // read back as it stands (blanks at an end, or quotes around it). New lines end as most lines
  // of the text do (CR LF when there are none, or where a lone CR would join the empty LF line
  // after it into one line end).
  void SetValue(std::string_view section, std::string_view key, std::string_view value);
  // Removes every line of the key from the section (the first section of the name, the one
  // that is read), so that the key reads as missing; nothing else changes.
  void RemoveKey(std::string_view section, std::string_view key);

  std::string Text() const;

 private:
  enum class Kind : std::uint8_t { Blank, Header, Key };
  static constexpr std::uint32_t None = UINT32_MAX;
  // One line, or a run of blank lines (their line ends but the last inside text): a file holds
  // up to MaxIniFileSize bytes, and a line costs its text and these few bytes more.
  struct Line {
    std::string text;
    std::string_view eol;  // "\r\n", "\n", "\r", or "" for a last line without one (literals)
    std::uint32_t nameBegin = 0;  // the section's or the key's name as written, inside text
    std::uint32_t nameLength = 0;
    std::uint32_t valueBegin = None;  // a key with "=": where its value starts
    std::uint32_t valueEnd = None;
    Kind kind = Kind::Blank;
    bool comment = false;
  };
  static std::string_view LineName(const Line& line) {
    return std::string_view(line.text).substr(line.nameBegin, line.nameLength);
  }
  // Lines [begin, end) of one section, after its header.
  struct Range {
    std::size_t begin;
    std::size_t end;
  };

  static void Classify(Line& line);
  static bool StartsWithLf(const Line& line);
  static std::optional<std::string> ValueOf(const Line& line);
  std::optional<Range> FindSection(std::string_view section) const;
  std::optional<std::size_t> FindKey(const Range& range, std::string_view key) const;
  void InsertLine(std::size_t index, std::string text);

  std::vector<Line> lines_;
  std::string_view newline_ = "\r\n";
};

}  // namespace kanpyon
