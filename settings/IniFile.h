// The settings file's access, read as the profile functions read it (IniText.h): the file is
// read and parsed once, a write keeps every other key, section and comment, and all writes go
// into the file as one replace, so that a refused or interrupted save leaves the old file whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Platform.h"
#include "settings/IniEncoding.h"
#include "settings/IniText.h"

namespace kanpyon {

// A string value is cut here: the profile functions read through a 2048-byte buffer.
constexpr std::size_t MaxIniValue = 2047;

// A larger file is not read. The program itself writes at most 28 keys of 2047 bytes, under
// 60 KB; 4 MB leaves room for any comments a person keeps beside them, and keeps what a file
// may cost to parse far from what a 32-bit process can spend.
constexpr std::size_t MaxIniFileSize = 4 * 1024 * 1024;

// Whether the file's contents were read: a missing file counts as read (and empty).
enum class IniReadStatus { Read, Unreadable, TooLarge };

class TIniFile {
 public:
  // Reads and parses the file once; a missing file reads as an empty one (and is made in code
  // page 932). A file that is there but cannot be read (held by another program beyond the
  // platform's patience, or larger than MaxIniFileSize) reads as empty.
  TIniFile(platform::Platform& platform, std::string fileName);

  IniReadStatus ReadStatus() const { return status_; }

  // The key's value, or the default for a missing file, section or key.
  std::string ReadString(std::string_view section, std::string_view ident, const std::string& defaultValue) const;
  // True when the value is an integer other than 0; the default when it is no integer.
  bool ReadBool(std::string_view section, std::string_view ident, bool defaultValue) const;
  // Set one key in the text held; the file changes only with UpdateFile.
  void WriteString(std::string_view section, std::string_view ident, std::string_view value);
  void WriteBool(std::string_view section, std::string_view ident, bool value);
  // Removes the key from the text held, so that it reads as missing.
  void DeleteKey(std::string_view section, std::string_view ident);
  // One replace of the whole file, in the encoding it was read in. Throws EIniFileError ("<path> に書き込めません"), the file
  // unchanged, when the file refuses it, or when the file is there but could not be read:
  // writing it anew would lose every line the program does not know.
  void UpdateFile();
  // The text UpdateFile writes, in the form it writes it.
  std::string FileBytes();

 private:
  // The key's value cut to MaxIniValue, or nothing for a missing file, section or key.
  std::optional<std::string> ReadValue(std::string_view section, std::string_view ident) const;

  platform::Platform& platform_;
  std::string file_name_;
  IniForm form_;
  IniReadStatus status_ = IniReadStatus::Read;
  // Nothing when the file is there but could not be read.
  std::optional<IniText> text_;
};

// The value read as a flag: the integer rules of the profile functions' callers.
bool IniFlag(std::string_view value, bool defaultValue);

}  // namespace kanpyon
