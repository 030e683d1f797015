// The fixture as real files in a temporary folder, for the Win32 platform.
#ifdef KANPYON_CONTRACT_WIN32

#include <windows.h>

#include <stdexcept>
#include <string>

#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"
#include "tests/contract/Fixture.h"
#include "tests/support/ScratchFolder.h"

namespace kanpyon::contract {

namespace {

void Check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what + " failed, error " + std::to_string(GetLastError()));
}

// A program built beside the test programs (build/win32/NAME.exe, the tests one folder down).
std::wstring BuiltProgram(const wchar_t* name) {
  std::wstring self(MAX_PATH, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
  Check(length != 0 && length < self.size(), "GetModuleFileNameW");
  self.resize(length);
  std::wstring folder = self.substr(0, self.find_last_of(L'\\'));
  for (int up = 0; up < 2; ++up) {
    const std::wstring candidate = folder + L"\\" + name;
    if (GetFileAttributesW(candidate.c_str()) != INVALID_FILE_ATTRIBUTES) return candidate;
    folder = folder.substr(0, folder.find_last_of(L'\\'));
  }
  throw std::runtime_error("the test program beside the tests is missing");
}

std::wstring AsWide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

struct Fixture::State {
  win32::Win32Platform platform;
  support::ScratchFolder folder{L"kanpyon-contract-"};
  std::string root = win32::Narrow(folder.Path());
};

Fixture::Fixture() : state_(std::make_unique<State>()) {
  Check(GetFileAttributesW(state_->folder.Path().c_str()) != INVALID_FILE_ATTRIBUTES, "CreateDirectoryW");
}

Fixture::~Fixture() = default;

platform::Platform& Fixture::Platform() { return state_->platform; }
const std::string& Fixture::Root() const { return state_->root; }

void Fixture::AddFolder(const std::string& relative, std::uint32_t attributes) {
  const std::wstring path = win32::Wide(PathOf(relative));
  Check(CreateDirectoryW(path.c_str(), nullptr), "CreateDirectoryW");
  if (attributes != 0) Check(SetFileAttributesW(path.c_str(), attributes), "SetFileAttributesW");
}

void Fixture::AddFile(const std::string& relative, const std::string& contents, std::uint32_t attributes) {
  const std::wstring path = win32::Wide(PathOf(relative));
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  Check(file != INVALID_HANDLE_VALUE, "CreateFileW");
  DWORD written = 0;
  const bool ok = WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr) &&
                  written == contents.size();
  CloseHandle(file);
  Check(ok, "WriteFile");
  if (attributes != 0) Check(SetFileAttributesW(path.c_str(), attributes), "SetFileAttributesW");
}

void Fixture::AddFolderNamed(const std::u16string& relative) {
  const std::wstring path = win32::Wide(Root()) + L"\\" + AsWide(relative);
  Check(CreateDirectoryW(path.c_str(), nullptr), "CreateDirectoryW");
}

void Fixture::AddFileNamed(const std::u16string& relative, const std::string& contents) {
  const std::wstring path = win32::Wide(Root()) + L"\\" + AsWide(relative);
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  Check(file != INVALID_HANDLE_VALUE, "CreateFileW");
  DWORD written = 0;
  const bool ok = WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr);
  CloseHandle(file);
  Check(ok, "WriteFile");
}

void Fixture::AddProgramNamed(const std::u16string& relative) {
  const std::wstring program = BuiltProgram(L"marker.exe");
  const std::wstring path = win32::Wide(Root()) + L"\\" + AsWide(relative);
  Check(CopyFileW(program.c_str(), path.c_str(), TRUE), "CopyFileW");
}

bool Fixture::ProgramRan(const std::u16string& relative) {
  const std::wstring trace = win32::Wide(Root()) + L"\\" + AsWide(relative) + L".ran";
  for (int wait = 0; wait < 150; ++wait) {
    if (GetFileAttributesW(trace.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    Sleep(100);
  }
  return false;
}

std::string Fixture::ShortName(const std::string& relative) {
  const std::wstring path = win32::Wide(PathOf(relative));
  wchar_t shortPath[MAX_PATH];
  const DWORD length = GetShortPathNameW(path.c_str(), shortPath, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  std::wstring name(shortPath, length);
  name = name.substr(name.find_last_of(L'\\') + 1);
  const std::wstring longName = path.substr(path.find_last_of(L'\\') + 1);
  return name == longName ? std::string() : win32::Narrow(name);
}

void Fixture::SetReadOnly(const std::string& relative) {
  const std::wstring path = win32::Wide(PathOf(relative));
  const DWORD attributes = GetFileAttributesW(path.c_str());
  Check(attributes != INVALID_FILE_ATTRIBUTES, "GetFileAttributesW");
  Check(SetFileAttributesW(path.c_str(), attributes | FILE_ATTRIBUTE_READONLY), "SetFileAttributesW");
}

bool Fixture::FolderRefusesWrites(const std::string& relative) {
  const std::wstring probe = win32::Wide(PathOf(relative)) + L"\\write-probe.tmp";
  HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return true;
  CloseHandle(file);
  DeleteFileW(probe.c_str());
  return false;
}

}  // namespace kanpyon::contract

#endif
