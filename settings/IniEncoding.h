// The encodings a settings file is read in, and written back in.
//
// UTF-16 with a byte-order mark (what the profile functions read and write as Unicode) and UTF-8
// with a mark are read as such; UTF-8 without a mark only when the file is valid UTF-8 holding
// something beyond ASCII (code page 932 Japanese practically never is: its common lead bytes 0x81
// to 0x9F cannot start a UTF-8 character); anything else is code page 932. The text reaches the
// program through the platform's lossless conversion, and every file reads back to the same
// bytes: an odd byte after UTF-16 is kept, and a byte that is no UTF-8 travels as a lone
// surrogate U+DC80 to U+DCFF (as Python's surrogateescape does).
#pragma once

#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace kanpyon {

enum class IniEncoding { Cp932, Utf8, Utf8WithMark, Utf16LE, Utf16BE };

// How a file was written, so that it is written back so.
struct IniForm {
  IniEncoding encoding = IniEncoding::Cp932;
  std::string oddByte;  // a UTF-16 file's last byte without a partner
};

struct IniContents {
  IniForm form;
  std::string text;  // the program's narrow text
};

IniContents DecodeIni(platform::Platform& platform, std::string_view bytes);
std::string EncodeIni(platform::Platform& platform, const IniForm& form, std::string_view text);

// UTF-8 and UTF-16, plain code: exposed for the tests.
bool IsUtf8(std::string_view bytes);
std::u16string Utf8ToUtf16(std::string_view bytes);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace kanpyon
