#include "settings/IniFile.h"

#include <cstdint>
#include <optional>

#include "platform/LosslessText.h"
#include "ui/Errors.h"
#include "ui/FillIn.h"
#include "ui/Texts.h"

namespace kanpyon {

namespace {


[[noreturn]] void ThrowWriteError(const std::string& fileName) { throw EIniFileError(FillIn(text::WriteError, fileName)); }

// Blanks, then decimal digits with an optional sign, or hexadecimal digits after "$", "x",
// "X", "0x" or "0X"; nothing after the digits; the value must fit 32 bits.
std::optional<std::int64_t> ParseInteger(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  int base = 10;
  bool negative = false;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  } else if (text.starts_with("$") || text.starts_with("x") || text.starts_with("X")) {
    base = 16;
    text.remove_prefix(1);
  } else if (text.starts_with("+") || text.starts_with("-")) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // Hexadecimal reaches 0xFFFFFFFF (read as a negative 32-bit number), decimal the signed range.
  const std::int64_t limit = base == 16 ? 0xFFFFFFFFLL : (negative ? 0x80000000LL : 0x7FFFFFFFLL);
  std::int64_t value = 0;
  for (const char c : text) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * base + digit;
    if (value > limit) return std::nullopt;
  }
  return negative ? -value : value;
}

}  // namespace

bool IniFlag(std::string_view value, bool defaultValue) {
  const auto integer = ParseInteger(value);
  return integer ? *integer != 0 : defaultValue;
}

TIniFile::TIniFile(platform::Platform& platform, std::string fileName)
    : platform_(platform), file_name_(std::move(fileName)) {
  platform::FileRead read = platform_.ReadFileUpTo(file_name_, MaxIniFileSize);
  switch (read.status) {
    case platform::ReadStatus::Missing:
      text_.emplace();
      return;
    case platform::ReadStatus::Read: {
      const IniContents contents = DecodeIni(platform_, read.bytes);
      read.bytes = {};
      form_ = contents.form;
      text_.emplace(contents.text);
      return;
    }
    case platform::ReadStatus::Unreadable:
      status_ = IniReadStatus::Unreadable;
      return;
    case platform::ReadStatus::TooLarge:
      status_ = IniReadStatus::TooLarge;
      return;
  }
}

std::optional<std::string> TIniFile::ReadValue(std::string_view section, std::string_view ident) const {
  if (!text_) return std::nullopt;
  auto value = text_->Value(section, ident);
  if (value && value->size() > MaxIniValue) {
    // A double-byte character (or an escape) does not fit half into the buffer.
    std::size_t length = 0;
    while (length + platform::NarrowCharLengthAt(*value, length) <= MaxIniValue) {
      length += platform::NarrowCharLengthAt(*value, length);
    }
    value->resize(length);
  }
  return value;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view ident,
                                 const std::string& defaultValue) const {
  return ReadValue(section, ident).value_or(defaultValue);
}

// A flag is read through the same buffer as a string, so a long value is cut before it is parsed.
bool TIniFile::ReadBool(std::string_view section, std::string_view ident, bool defaultValue) const {
  const auto value = ReadValue(section, ident);
  return value ? IniFlag(*value, defaultValue) : defaultValue;
}

void TIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
  if (text_) text_->SetValue(section, ident, value);
}

void TIniFile::WriteBool(std::string_view section, std::string_view ident, bool value) {
  WriteString(section, ident, value ? "1" : "0");
}

void TIniFile::DeleteKey(std::string_view section, std::string_view ident) {
  if (text_) text_->RemoveKey(section, ident);
}

void TIniFile::UpdateFile() {
  if (!text_) ThrowWriteError(file_name_);
  if (!platform_.ReplaceWholeFile(file_name_, FileBytes())) ThrowWriteError(file_name_);
}

std::string TIniFile::FileBytes() {
  if (!text_) return {};
  const std::string text = text_->Text();
  std::string bytes = EncodeIni(platform_, form_, text);
  // A value can make a file read otherwise than it was written: halfwidth katakana "ﾃｽ" (C3 BD)
  // makes a code page 932 file of ASCII valid UTF-8, and a folder name with a lone surrogate
  // (which NTFS allows) has no UTF-8 form. Such a file is written as UTF-8 with a mark, or as
  // UTF-16 where UTF-8 cannot hold it, unless it holds bytes that are no code page 932 characters,
  // which only code page 932 keeps.
  const auto readsBack = [&] {
    const IniContents read = DecodeIni(platform_, bytes);
    return read.form.encoding == form_.encoding && read.text == text;
  };
  if (!readsBack() && platform_.NarrowText(platform_.WideText(text)) == text) {
    for (const IniEncoding encoding : {IniEncoding::Utf8WithMark, IniEncoding::Utf16LE}) {
      form_ = IniForm{encoding, ""};
      bytes = EncodeIni(platform_, form_, text);
      if (readsBack()) break;
    }
  }
  return bytes;
}

}  // namespace kanpyon
