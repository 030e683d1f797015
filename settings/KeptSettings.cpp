#include "settings/KeptSettings.h"

#include <cstdint>
#include <cstdio>

#include "shell/Common.h"
#include "ui/Cp932.h"

namespace kanpyon::settings {

namespace {

// FNV-1a, 64 bits: a name, not a secret; the path is compared without regard to the case of a
// to z, as Windows compares it.
std::uint64_t PathDigits(const std::string& path) {
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  for (const char c : cp932::UpperAscii(path)) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001B3ULL;
  }
  return hash;
}

}  // namespace

std::optional<std::string> KeptCopyPath(platform::Platform& platform, const std::string& iniPath) {
  auto folder = platform.LocalAppDataFolder();
  if (!folder || folder->empty()) return std::nullopt;
  const std::size_t slash = cp932::LastBackslash(iniPath);
  const std::string fileName = slash == std::string::npos ? iniPath : iniPath.substr(slash + 1);
  const std::string stem = shell::ChangeFileExt(fileName, "");
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llX", static_cast<unsigned long long>(PathDigits(iniPath)));
  if (!cp932::EndsWithBackslash(*folder)) *folder += '\\';
  return *folder + "Kanpyon\\" + stem + "-" + digits + ".INI";
}

}  // namespace kanpyon::settings
