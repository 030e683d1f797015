// The settings file's access, in the manner of the profile functions: each read and each write
// is a call of its own on the file, and a write keeps every other key, section and comment.
// A batch gathers several writes and puts them into the file as one atomic replace, so that a
// refused or interrupted save leaves the old file whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Platform.h"
#include "settings/IniText.h"

namespace kanpyon {

// A string value is cut here: the profile functions read through a 2048-byte buffer.
constexpr std::size_t MaxIniValue = 2047;

class TIniFile {
 public:
  TIniFile(platform::Platform& platform, std::string fileName);

  // The key's value, or the default for a missing file, section or key.
  std::string ReadString(std::string_view section, std::string_view ident, const std::string& defaultValue) const;
  // True when the value is an integer other than 0; the default when it is no integer.
  bool ReadBool(std::string_view section, std::string_view ident, bool defaultValue) const;
  // Throw EIniFileError ("<path> に書き込めません") when the file refuses the write, or is there
  // but cannot be read.
  void WriteString(std::string_view section, std::string_view ident, std::string_view value);
  void WriteBool(std::string_view section, std::string_view ident, bool value);

 private:
  // The key's value cut to MaxIniValue, or nothing for a missing file, section or key.
  std::optional<std::string> ReadValue(std::string_view section, std::string_view ident) const;

  platform::Platform& platform_;
  std::string file_name_;
};

class TIniBatch {
 public:
  // Reads the file as it stands now.
  TIniBatch(platform::Platform& platform, std::string fileName);

  void WriteString(std::string_view section, std::string_view ident, std::string_view value);
  void WriteBool(std::string_view section, std::string_view ident, bool value);
  // One replace of the whole file; throws EIniFileError, the file unchanged, when it is refused
  // or when the file could not be read.
  void Commit();

 private:
  platform::Platform& platform_;
  std::string file_name_;
  // Nothing when the file is there but could not be read: the commit is then refused.
  std::optional<IniText> text_;
};

// The value read as a flag: the integer rules of the profile functions' callers.
bool IniFlag(std::string_view value, bool defaultValue);

}  // namespace kanpyon
