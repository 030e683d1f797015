#include "settings/BehaviourSettings.h"

namespace kanpyon::settings {

namespace {

constexpr char System[] = "System";
constexpr char MenuHotKey[] = "HotKey";
constexpr char SearchHotKey[] = "SearchHotKey";
constexpr char Watch[] = "Watch";

void WriteHotKey(TIniFile& ini, const char* key, const std::string& text) {
  if (ini.ReadString(System, key, "") != text) ini.WriteString(System, key, text);
}

void WriteWatch(TIniFile& ini, bool watch) {
  if (ini.ReadBool(System, Watch, true) != watch) ini.WriteBool(System, Watch, watch);
}

}  // namespace

BehaviourSettings ReadBehaviour(const TIniFile& ini) {
  BehaviourSettings settings;
  settings.menuHotKey = ini.ReadString(System, MenuHotKey, "");
  settings.searchHotKey = ini.ReadString(System, SearchHotKey, "");
  settings.watchFolders = ini.ReadBool(System, Watch, true);
  return settings;
}

void WriteBehaviour(TIniFile& ini, const BehaviourSettings& settings) {
  WriteHotKey(ini, MenuHotKey, settings.menuHotKey);
  WriteHotKey(ini, SearchHotKey, settings.searchHotKey);
  WriteWatch(ini, settings.watchFolders);
}

}  // namespace kanpyon::settings
