// The settings reader against the system's own profile functions: every case of the reading
// table goes through GetPrivateProfileStringW and through our reader on the real file area.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"
#include "settings/IniFile.h"
#include "tests/unit/ProfileReadCases.h"
#include "ui/Cp932.h"

namespace kanpyon::win32 {
namespace {

// A fresh temporary file, deleted with the object.
class ScratchFile {
 public:
  ScratchFile() {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    wchar_t name[MAX_PATH] = {};
    GetTempFileNameW(folder, L"ini", 0, name);
    path_ = name;
  }
  ~ScratchFile() { DeleteFileW(path_.c_str()); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::wstring& Path() const { return path_; }

  void Write(const std::string& bytes) const {
    const HANDLE file = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    ASSERT_EQ(written, bytes.size());
  }

 private:
  std::wstring path_;
};

// The text as a Unicode file (UTF-16 with its byte-order mark), which the profile functions read
// the same on every system locale.
std::string Utf16File(const std::string& cp932) {
  const std::wstring wide = Wide(cp932);
  std::string bytes = "\xFF\xFE";
  bytes.append(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
  return bytes;
}

// The answer as the program's 2048-byte buffer holds it: code page 932, at most 2047 bytes, no
// double-byte character cut in half.
std::string InByteBuffer(const std::wstring& answer) {
  const std::string text = Narrow(answer);
  std::size_t length = 0;
  while (length < text.size() && length + cp932::CharLengthAt(text, length) <= MaxIniValue) {
    length += cp932::CharLengthAt(text, length);
  }
  return text.substr(0, length);
}

TEST(ProfileFunctionsTest, TheReaderAnswersAsGetPrivateProfileStringW) {
  const std::string missing = "(missing)";
  Win32Platform platform;
  for (const auto& c : profile_cases::ReadCases()) {
    SCOPED_TRACE(c.name);
    ScratchFile file;
    file.Write(Utf16File(c.text));
    wchar_t buffer[MaxIniValue + 1] = {};
    const DWORD length = GetPrivateProfileStringW(Wide(c.section).c_str(), Wide(c.key).c_str(), Wide(missing).c_str(),
                                                  buffer, MaxIniValue + 1, file.Path().c_str());
    const std::string expected = c.expected.value_or(missing);
    EXPECT_EQ(InByteBuffer(std::wstring(buffer, length)), c.wine.value_or(expected));
    if (c.wine) {
      EXPECT_NE(*c.wine, expected) << "Wine now answers as documented";
    }

    file.Write(c.text);
    const TIniFile ini(platform, Narrow(file.Path()));
    EXPECT_EQ(ini.ReadString(c.section, c.key, missing), expected);
  }
}

TEST(ProfileFunctionsTest, EveryEncodingReadsAsGetPrivateProfileStringWReadsIt) {
  Win32Platform platform;
  for (const auto& c : profile_cases::EncodingCases()) {
    SCOPED_TRACE(c.name);
    ScratchFile file;
    file.Write(c.bytes);
    const TIniFile ini(platform, Narrow(file.Path()));
    EXPECT_EQ(ini.ReadString("System", "Path", ""), c.expected);
    if (c.unlikeTheProfileFunctions) continue;
    wchar_t buffer[MaxIniValue + 1] = {};
    const DWORD length = GetPrivateProfileStringW(L"System", L"Path", L"", buffer, MaxIniValue + 1, file.Path().c_str());
    EXPECT_EQ(Narrow(std::wstring(buffer, length)), c.expected);
  }
}

}  // namespace
}  // namespace kanpyon::win32
