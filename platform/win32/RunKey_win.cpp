// The user's Run key, whose values Windows starts at log-on.
#include <windows.h>

#include <string>

#include "platform/win32/Handle.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Platform.h"

namespace kanpyon::win32 {

namespace {

constexpr wchar_t RunKeyPath[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

RegistryKey OpenRunKey(REGSAM access) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, RunKeyPath, 0, access, &key) != ERROR_SUCCESS) return {};
  return RegistryKey(key);
}

// A value of REG_EXPAND_SZ names its program with variables ("%LOCALAPPDATA%\..."), as Windows
// expands them when it starts it.
std::wstring Expanded(const std::wstring& text) {
  std::wstring expanded(text.size() + 1, L'\0');
  for (;;) {
    const DWORD length = ExpandEnvironmentStringsW(text.c_str(), expanded.data(), static_cast<DWORD>(expanded.size()));
    if (length == 0) return text;
    if (length <= expanded.size()) {
      expanded.resize(length - 1);
      return expanded;
    }
    expanded.resize(length);
  }
}

}  // namespace

std::optional<std::string> Win32Platform::RunValue(const std::string& name) {
  const RegistryKey key = OpenRunKey(KEY_QUERY_VALUE);
  if (!key) return std::nullopt;
  const std::wstring valueName = Wide(name);
  DWORD type = 0;
  DWORD bytes = 0;
  for (;;) {
    if (RegQueryValueExW(key.Get(), valueName.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS) {
      return std::nullopt;
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
    // Room for a terminator the stored text may lack.
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD got = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    const LSTATUS status =
        RegQueryValueExW(key.Get(), valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &got);
    // The value changed between the two calls: asked again.
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) return std::nullopt;
    text.resize(got / sizeof(wchar_t));
    if (const std::size_t end = text.find(L'\0'); end != std::wstring::npos) text.resize(end);
    return Narrow(type == REG_EXPAND_SZ ? Expanded(text) : text);
  }
}

bool Win32Platform::SetRunValue(const std::string& name, const std::string& command) {
  HKEY created = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, RunKeyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &created, nullptr) !=
      ERROR_SUCCESS) {
    return false;
  }
  const RegistryKey key(created);
  const std::wstring text = Wide(command);
  const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(key.Get(), Wide(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        bytes) == ERROR_SUCCESS;
}

bool Win32Platform::DeleteRunValue(const std::string& name) {
  const RegistryKey key = OpenRunKey(KEY_SET_VALUE);
  if (!key) {
    // No Run key: nothing to delete. One that is there but refuses this access is a refusal.
    return OpenRunKey(KEY_QUERY_VALUE) ? false : true;
  }
  const LSTATUS status = RegDeleteValueW(key.Get(), Wide(name).c_str());
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

}  // namespace kanpyon::win32
