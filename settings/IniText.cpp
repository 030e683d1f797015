#include "settings/IniText.h"

#include <array>

#include "ui/Cp932.h"

namespace kanpyon {

namespace {

// Ctrl-Z counts as a blank: old editors ended text files with it. Blanks, line ends and NUL are
// never the second byte of a double-byte character, so text is trimmed and cut byte by byte.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A'; }

std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return TrimEnd(text);
}

std::string_view CutAtNul(std::string_view text) { return text.substr(0, text.find('\0')); }

// A name as written or as asked for: up to a NUL, without blanks around it. (Where a blank stands
// before a NUL, Wine keeps it in the name written, so that no name asked for can reach it.)
std::string_view NameOf(std::string_view text) { return Trim(CutAtNul(text)); }

std::string Fold(std::string_view name) { return cp932::UpperAsciiChars(NameOf(name)); }

// Whether a name as written matches one folded as names are compared, without folding a copy.
bool Matches(std::string_view name, std::string_view folded) {
  if (name.size() != folded.size()) return false;
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t length = cp932::CharLengthAt(name, i);
    const auto first = static_cast<char>(cp932::UpperAsciiByte(static_cast<unsigned char>(name[i])));
    if (first != folded[i] || name.compare(i + 1, length - 1, folded, i + 1, length - 1) != 0) return false;
    i += length;
  }
  return true;
}

constexpr std::string_view CrLf = "\r\n";
constexpr std::string_view Lf = "\n";
constexpr std::string_view Cr = "\r";

// The index of the last "]" that is a character of its own, or npos.
std::size_t LastCloseBracket(std::string_view text) {
  std::size_t last = std::string_view::npos;
  for (std::size_t i = 0; i < text.size(); i += cp932::CharLengthAt(text, i)) {
    if (text[i] == ']') last = i;
  }
  return last;
}

bool IsQuote(char c) { return c == '"' || c == '\''; }

bool WhollyQuoted(std::string_view value) {
  return value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front();
}

// The value as it must stand in the file to read back as itself.
std::string Written(std::string_view value) {
  const bool quote = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) || WhollyQuoted(value));
  if (!quote) return std::string(value);
  std::string written = "\"";
  written.append(value).append("\"");
  return written;
}

std::string KeyLine(std::string_view key, std::string_view value) {
  std::string line(key);
  line.append("=").append(Written(value));
  return line;
}

// How many entries the text's lines take (a run of blank lines is one), so that the lines are
// stored once: a growing vector would hold its old and its new storage at once.
std::size_t EntriesOf(std::string_view text) {
  std::size_t entries = 0;
  bool blankRun = false;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    const bool blank = Trim(text.substr(0, end)).empty();
    if (!blank || !blankRun) ++entries;
    blankRun = blank;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + (text.substr(end).starts_with(CrLf) ? 2 : 1));
  }
  return entries;
}

}  // namespace

IniText::IniText(std::string_view text) {
  lines_.reserve(EntriesOf(text));
  std::array<int, 3> counts{};  // CR LF, LF, CR
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    Line line;
    line.text = std::string(text.substr(0, end));
    if (end == std::string_view::npos) {
      text = {};
    } else {
      line.eol = text.substr(end).starts_with(CrLf) ? CrLf : text[end] == '\n' ? Lf : Cr;
      ++counts[line.eol == CrLf ? 0 : line.eol == Lf ? 1 : 2];
      text.remove_prefix(end + line.eol.size());
    }
    Classify(line);
    // A run of blank lines is one entry: nothing ever reads or rewrites them one by one.
    if (line.kind == Kind::Blank && !lines_.empty() && lines_.back().kind == Kind::Blank) {
      Line& run = lines_.back();
      run.text.append(run.eol).append(line.text);
      run.eol = line.eol;
      continue;
    }
    lines_.push_back(std::move(line));
  }
  if (counts[1] > counts[0] && counts[1] >= counts[2]) {
    newline_ = Lf;
  } else if (counts[2] > counts[0] && counts[2] > counts[1]) {
    newline_ = Cr;
  }
}

void IniText::Classify(Line& line) {
  const std::string_view text = line.text;
  const std::string_view content = Trim(text);
  line.kind = Kind::Blank;
  line.comment = false;
  line.nameBegin = line.nameLength = 0;
  line.valueBegin = line.valueEnd = None;
  if (content.empty()) return;
  const std::size_t begin = static_cast<std::size_t>(content.data() - text.data());
  const auto setName = [&](std::string_view name) {
    line.nameBegin = static_cast<std::uint32_t>(name.data() - text.data());
    line.nameLength = static_cast<std::uint32_t>(name.size());
  };
  if (content.front() == '[') {
    const std::size_t close = LastCloseBracket(content);
    if (close != std::string_view::npos && close > 0) {
      line.kind = Kind::Header;
      setName(NameOf(content.substr(1, close - 1)));
      return;
    }
  }
  line.kind = Kind::Key;
  line.comment = content.front() == ';';
  const std::size_t equals = content.find('=');
  setName(NameOf(content.substr(0, equals)));
  if (equals == std::string_view::npos) return;
  const std::string_view value = Trim(content.substr(equals + 1));
  line.valueBegin = static_cast<std::uint32_t>(value.empty() ? begin + content.size()
                                                             : static_cast<std::size_t>(value.data() - text.data()));
  line.valueEnd = line.valueBegin + static_cast<std::uint32_t>(value.size());
}

std::optional<std::string> IniText::ValueOf(const Line& line) {
  if (line.valueBegin == None) return std::nullopt;
  std::string_view value = CutAtNul(std::string_view(line.text).substr(line.valueBegin, line.valueEnd - line.valueBegin));
  if (WhollyQuoted(value)) value = value.substr(1, value.size() - 2);
  return std::string(value);
}

std::optional<IniText::Range> IniText::FindSection(std::string_view section) const {
  const std::string wanted = Fold(section);
  // The lines before the first header are the section named "".
  std::optional<Range> found;
  if (wanted.empty()) found = Range{0, lines_.size()};
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind != Kind::Header) continue;
    if (found) {
      found->end = i;
      return found;
    }
    if (Matches(LineName(lines_[i]), wanted)) found = Range{i + 1, lines_.size()};
  }
  return found;
}

std::optional<std::size_t> IniText::FindKey(const Range& range, std::string_view key) const {
  const std::string wanted = Fold(key);
  for (std::size_t i = range.begin; i < range.end; ++i) {
    if (lines_[i].kind == Kind::Key && Matches(LineName(lines_[i]), wanted)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> IniText::Value(std::string_view section, std::string_view key) const {
  const auto range = FindSection(section);
  if (!range) return std::nullopt;
  const auto index = FindKey(*range, key);
  return index ? ValueOf(lines_[*index]) : std::nullopt;
}

std::vector<std::pair<std::string, std::string>> IniText::Keys() const {
  std::vector<std::pair<std::string, std::string>> keys;
  std::string section;
  for (const Line& line : lines_) {
    if (line.kind == Kind::Header) section = LineName(line);
    if (line.kind == Kind::Key) keys.emplace_back(section, LineName(line));
  }
  return keys;
}

// The line's first byte is a LF: an empty LF line, or a run of blank lines that starts with one.
bool IniText::StartsWithLf(const Line& line) {
  return line.text.empty() ? line.eol.starts_with('\n') : line.text.front() == '\n';
}

void IniText::InsertLine(std::size_t index, std::string text) {
  // The line before a new one must end, or the two would run together.
  if (index > 0 && lines_[index - 1].eol.empty()) lines_[index - 1].eol = newline_;
  Line line;
  line.text = std::move(text);
  line.eol = newline_;
  // A lone CR before an empty LF line would read as one CR LF, and the blank line would be gone.
  if (line.eol == Cr && index < lines_.size() && StartsWithLf(lines_[index])) line.eol = CrLf;
  Classify(line);
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), std::move(line));
}

void IniText::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  const auto range = FindSection(section);
  if (!range) {
    std::string header = "[";
    header.append(section).append("]");
    InsertLine(lines_.size(), std::move(header));
    InsertLine(lines_.size(), KeyLine(key, value));
    return;
  }
  if (const auto index = FindKey(*range, key)) {
    Line& line = lines_[*index];
    if (ValueOf(line) == value) return;
    // The key keeps its spelling and the blanks around its "=".
    if (line.valueBegin != None) {
      line.text = line.text.substr(0, line.valueBegin) + Written(value);
    } else {
      line.text = std::string(TrimEnd(line.text)) + "=" + Written(value);
    }
    Classify(line);
    return;
  }
  // After the section's last key, so that blank lines and comments before the next section stay
  // where they are.
  std::size_t at = range->begin;
  for (std::size_t i = range->begin; i < range->end; ++i) {
    if (lines_[i].kind == Kind::Key && !lines_[i].comment) at = i + 1;
  }
  InsertLine(at, KeyLine(key, value));
}

void IniText::RemoveKey(std::string_view section, std::string_view key) {
  const auto range = FindSection(section);
  if (!range) return;
  const std::string wanted = Fold(key);
  for (std::size_t i = range->end; i > range->begin; --i) {
    const Line& line = lines_[i - 1];
    if (line.kind != Kind::Key || !Matches(LineName(line), wanted)) continue;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i - 1));
  }
}

std::string IniText::Text() const {
  std::string text;
  for (const Line& line : lines_) text.append(line.text).append(line.eol);
  return text;
}

}  // namespace kanpyon
