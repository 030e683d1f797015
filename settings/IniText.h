// The text of an INI file held line by line, so that setting one value rewrites one line and
// leaves every other line, comment and line ending as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kanpyon {

class IniText {
 public:
  IniText() = default;
  explicit IniText(std::string_view text);

  // The value of the first such key in the first such section (names without regard to ASCII
  // case), blanks around it removed; nothing when the section or key is missing.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  // Rewrites the key's line, or adds the key after the section's last key, or adds the section
  // at the end. New lines end in CR LF, as Windows writes profile files.
  void SetValue(std::string_view section, std::string_view key, std::string_view value);

  std::string Text() const;

 private:
  struct Line {
    std::string text;
    std::string eol;  // "\r\n", "\n", or "" for a last line without one
  };
  struct Section {
    std::size_t header;     // index of the header line; npos when absent
    std::size_t lastKey;    // index of the last key line, or the header
  };

  Section FindSection(std::string_view section) const;
  std::size_t FindKey(const Section& section, std::string_view key) const;
  void InsertLine(std::size_t index, std::string text);

  std::vector<Line> lines_;
};

}  // namespace kanpyon
