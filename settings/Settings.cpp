#include "settings/Settings.h"

#include <cstdio>

#include "settings/IniFile.h"
#include "shell/Common.h"

namespace kanpyon::settings {

namespace {

constexpr char System[] = "System";
constexpr char SelFile[] = "SelFile";

struct Flag {
  const char* key;
  bool TSysDat::*field;
  bool defaultValue;
};

constexpr Flag Flags[] = {
    {"AllFiles", &TSysDat::AllFiles, true}, {"ExeFile", &TSysDat::ExeFile, true},
    {"LnkFile", &TSysDat::LnkFile, true},   {"UrlFile", &TSysDat::UrlFile, true},
    {"NonFile", &TSysDat::NonFile, true},   {"WebFile", &TSysDat::WebFile, true},
    {"DiskFile", &TSysDat::DiskFile, false},
};

}  // namespace

std::string SettingsFilePath(platform::Platform& platform) {
  return shell::ChangeFileExt(platform.ProgramPath(), ".INI");
}

std::string KindKey(int slot) {
  char key[16];
  std::snprintf(key, sizeof key, "Kind%2.2d", slot);
  return key;
}

IniReadStatus Load(platform::Platform& platform, const std::string& iniPath, std::string& userPath, TSysDat& sysdat,
                   std::string& hotKey) {
  const TIniFile ini(platform, iniPath);
  userPath = ini.ReadString(System, "Path", "");
  for (const Flag& flag : Flags) sysdat.*flag.field = ini.ReadBool(SelFile, flag.key, flag.defaultValue);
  for (int slot = 1; slot <= KindSlots; ++slot) sysdat.Kinds[slot] = ini.ReadString(SelFile, KindKey(slot), "");
  hotKey = ini.ReadString(System, "HotKey", "");
  return ini.ReadStatus();
}

IniReadStatus Load(platform::Platform& platform, const std::string& iniPath, std::string& userPath, TSysDat& sysdat) {
  std::string hotKey;
  return Load(platform, iniPath, userPath, sysdat, hotKey);
}

TIniFile Prepare(platform::Platform& platform, const std::string& iniPath, const std::string& userPath,
                 const TSysDat& sysdat) {
  TIniFile ini(platform, iniPath);
  ini.WriteString(System, "Path", userPath);
  for (const Flag& flag : Flags) ini.WriteBool(SelFile, flag.key, sysdat.*flag.field);
  for (int slot = 1; slot <= KindSlots; ++slot) ini.WriteString(SelFile, KindKey(slot), sysdat.Kinds[slot]);
  return ini;
}

void Save(platform::Platform& platform, const std::string& iniPath, const std::string& userPath,
          const TSysDat& sysdat) {
  Prepare(platform, iniPath, userPath, sysdat).UpdateFile();
}

}  // namespace kanpyon::settings
