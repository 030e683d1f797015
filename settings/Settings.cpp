#include "settings/Settings.h"

#include <cstdio>

#include "settings/AddedFolders.h"
#include "settings/IniFile.h"
#include "shell/Common.h"

namespace kanpyon::settings {

namespace {

constexpr char System[] = "System";
constexpr char SelFile[] = "SelFile";

struct Flag {
  const char* key;
  bool DisplaySettings::*field;
  bool defaultValue;
};

constexpr Flag Flags[] = {
    {"AllFiles", &DisplaySettings::AllFiles, true},
    {"ExeFile", &DisplaySettings::ExeFiles, true},
    {"LnkFile", &DisplaySettings::LnkFiles, true},
    {"UrlFile", &DisplaySettings::UrlFiles, true},
    {"NonFile", &DisplaySettings::NoExtensionFiles, true},
    {"WebFile", &DisplaySettings::ShowFavorites, true},
    {"DiskFile", &DisplaySettings::ShowDesktop, false},
};

// One replace of the prepared file, unless the file has grown too large to be read back.
bool Replace(TIniFile ini) {
  if (ini.ReadStatus() == IniReadStatus::TooLarge) return false;
  ini.UpdateFile();
  return true;
}

}  // namespace

std::string SettingsFilePath(platform::Platform& platform) {
  return shell::ChangeFileExt(platform.ProgramPath(), ".INI");
}

std::string KindKey(int slot) {
  char key[16];
  std::snprintf(key, sizeof key, "Kind%2.2d", slot);
  return key;
}

IniReadStatus Load(platform::Platform& platform, const std::string& iniPath, FileSettings& settings) {
  const TIniFile ini(platform, iniPath);
  settings.userPath = ini.ReadString(System, "Path", "");
  DisplaySettings& display = settings.display;
  for (const Flag& flag : Flags) display.*flag.field = ini.ReadBool(SelFile, flag.key, flag.defaultValue);
  for (int slot = 1; slot <= ExtensionSlots; ++slot) {
    display.Extensions[slot] = ini.ReadString(SelFile, KindKey(slot), "");
  }
  settings.behaviour = ReadBehaviour(ini);
  settings.addedFolders = ReadAddedFolders(ini);
  return ini.ReadStatus();
}

IniReadStatus Load(platform::Platform& platform, const std::string& iniPath, std::string& userPath,
                   DisplaySettings& display) {
  FileSettings settings;
  const IniReadStatus status = Load(platform, iniPath, settings);
  userPath = settings.userPath;
  display = settings.display;
  return status;
}

TIniFile Prepare(platform::Platform& platform, const std::string& iniPath, const std::string& userPath,
                 const DisplaySettings& display) {
  TIniFile ini(platform, iniPath);
  ini.WriteString(System, "Path", userPath);
  for (const Flag& flag : Flags) ini.WriteBool(SelFile, flag.key, display.*flag.field);
  for (int slot = 1; slot <= ExtensionSlots; ++slot) {
    ini.WriteString(SelFile, KindKey(slot), display.Extensions[slot]);
  }
  return ini;
}

TIniFile Prepare(platform::Platform& platform, const std::string& iniPath, const FileSettings& settings) {
  TIniFile ini = Prepare(platform, iniPath, settings.userPath, settings.display);
  WriteBehaviour(ini, settings.behaviour);
  WriteAddedFolders(ini, settings.addedFolders);
  return ini;
}

bool Save(platform::Platform& platform, const std::string& iniPath, const FileSettings& settings) {
  return Replace(Prepare(platform, iniPath, settings));
}

bool Save(platform::Platform& platform, const std::string& iniPath, const std::string& userPath,
          const DisplaySettings& display) {
  return Replace(Prepare(platform, iniPath, userPath, display));
}

}  // namespace kanpyon::settings
