#include "app/SingleInstance.h"

#include <cstdint>
#include <string_view>

#include "shell/Common.h"

namespace kanpyon {

namespace {

// "\\?\C:\x" is "C:\x", "\\?\UNC\server\share" is "\\server\share".
std::u16string WithoutLongPrefix(std::u16string path) {
  constexpr std::u16string_view unc = u"\\\\?\\UNC\\";
  constexpr std::u16string_view local = u"\\\\?\\";
  if (path.starts_with(unc)) return u"\\\\" + path.substr(unc.size());
  if (path.starts_with(local)) return path.substr(local.size());
  return path;
}

// FNV-1a, 64 bits, over the UTF-16 code units.
std::uint64_t Hash(std::u16string_view text) {
  std::uint64_t hash = 0xCBF29CE484222325ull;
  for (const char16_t unit : text) {
    for (const unsigned byte : {unit & 0xFFu, unsigned(unit) >> 8}) {
      hash ^= byte;
      hash *= 0x100000001B3ull;
    }
  }
  return hash;
}

}  // namespace

std::u16string ComparablePath(platform::Platform& platform, const std::string& path) {
  const std::string folder = shell::ParentPath(path);
  const std::string name = path.substr(folder.size());
  std::string resolved = folder.empty() ? std::string() : platform.FinalPath(folder);
  if (resolved.empty()) {
    resolved = folder;
  } else {
    resolved += '\\';
  }
  return platform.UpperCaseText(WithoutLongPrefix(platform.WideText(resolved + name)));
}

std::string InstanceName(platform::Platform& platform, const std::string& iniPath) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string name = "Kanpyon-";
  const std::uint64_t hash = Hash(ComparablePath(platform, iniPath));
  for (int shift = 60; shift >= 0; shift -= 4) name += digits[(hash >> shift) & 0xF];
  return name;
}

}  // namespace kanpyon
