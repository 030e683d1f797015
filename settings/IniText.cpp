#include "settings/IniText.h"

#include "ui/Cp932.h"

namespace kanpyon {

namespace {

constexpr std::string_view Blanks = " \t";
constexpr std::string_view Crlf = "\r\n";

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(Blanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(Blanks);
  return text.substr(first, last - first + 1);
}

bool SameName(std::string_view a, std::string_view b) { return cp932::UpperAscii(a) == cp932::UpperAscii(b); }

// The name of a section header line, or nothing when the line is no header.
std::optional<std::string_view> HeaderName(std::string_view line) {
  const std::string_view text = Trim(line);
  if (text.empty() || text.front() != '[') return std::nullopt;
  const std::size_t close = text.find(']');
  return Trim(text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

bool IsComment(std::string_view line) {
  const std::string_view text = Trim(line);
  return !text.empty() && text.front() == ';';
}

// The key of a "key=value" line, or nothing.
std::optional<std::string_view> KeyName(std::string_view line) {
  if (IsComment(line) || HeaderName(line)) return std::nullopt;
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(0, equals));
}

std::string KeyLine(std::string_view key, std::string_view value) {
  std::string line(key);
  line.append("=").append(value);
  return line;
}

}  // namespace

IniText::IniText(std::string_view text) {
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    Line line;
    if (newline == std::string_view::npos) {
      line.text = std::string(text);
      text = {};
    } else {
      const bool cr = newline > 0 && text[newline - 1] == '\r';
      line.text = std::string(text.substr(0, cr ? newline - 1 : newline));
      line.eol = cr ? "\r\n" : "\n";
      text.remove_prefix(newline + 1);
    }
    lines_.push_back(std::move(line));
  }
}

IniText::Section IniText::FindSection(std::string_view section) const {
  Section found{std::string::npos, std::string::npos};
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto name = HeaderName(lines_[i].text);
    if (!name) {
      if (found.header != std::string::npos && KeyName(lines_[i].text)) found.lastKey = i;
      continue;
    }
    if (found.header != std::string::npos) break;
    if (SameName(*name, section)) found = {i, i};
  }
  return found;
}

std::size_t IniText::FindKey(const Section& section, std::string_view key) const {
  if (section.header == std::string::npos) return std::string::npos;
  for (std::size_t i = section.header + 1; i <= section.lastKey; ++i) {
    const auto name = KeyName(lines_[i].text);
    if (name && SameName(*name, key)) return i;
  }
  return std::string::npos;
}

std::optional<std::string> IniText::Value(std::string_view section, std::string_view key) const {
  const std::size_t index = FindKey(FindSection(section), key);
  if (index == std::string::npos) return std::nullopt;
  const std::string& text = lines_[index].text;
  return std::string(Trim(std::string_view(text).substr(text.find('=') + 1)));
}

void IniText::InsertLine(std::size_t index, std::string text) {
  // The line before a new one must end, or the two would run together.
  if (index > 0 && lines_[index - 1].eol.empty()) lines_[index - 1].eol = Crlf;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), Line{std::move(text), std::string(Crlf)});
}

void IniText::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  const Section found = FindSection(section);
  if (found.header == std::string::npos) {
    std::string header = "[";
    header.append(section).append("]");
    InsertLine(lines_.size(), std::move(header));
    InsertLine(lines_.size(), KeyLine(key, value));
    return;
  }
  const std::size_t index = FindKey(found, key);
  if (index == std::string::npos) {
    InsertLine(found.lastKey + 1, KeyLine(key, value));
    return;
  }
  // The key keeps the spelling it has in the file.
  std::string& text = lines_[index].text;
  text = KeyLine(std::string(*KeyName(text)), value);
}

std::string IniText::Text() const {
  std::string text;
  for (const Line& line : lines_) text += line.text + line.eol;
  return text;
}

}  // namespace kanpyon
