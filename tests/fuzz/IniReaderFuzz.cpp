// Any bytes as a settings file: reading every key the program reads and every key the file
// holds must neither fail nor give a value that breaks the reader's promises.
#include <cstdint>
#include <string>

#include "settings/IniEncoding.h"
#include "settings/IniFile.h"
#include "settings/IniText.h"
#include "settings/Settings.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kanpyon;
  using fuzz::Require;
  testing::TestPlatform platform;
  const std::string bytes = fuzz::AsSettingsFile(platform, data, size);
  const std::string& path = fuzz::SettingsPath;

  std::string userPath;
  DisplaySettings display;
  settings::Load(platform, path, userPath, display);
  Require(userPath.size() <= MaxIniValue);
  for (int slot = 1; slot <= ExtensionSlots; ++slot) Require(display.Extensions[slot].size() <= MaxIniValue);

  const IniContents contents = DecodeIni(platform, bytes);
  Require(EncodeIni(platform, contents.form, contents.text) == bytes);
  const IniText text(contents.text);
  Require(text.Text() == contents.text);
  const TIniFile ini(platform, path);
  for (const auto& [section, key] : text.Keys()) {
    // A line end always ends a line, so no value holds one.
    if (const auto value = text.Value(section, key)) Require(value->find_first_of("\r\n") == std::string::npos);
    Require(ini.ReadString(section, key, "").size() <= MaxIniValue);
  }
  return 0;
}
