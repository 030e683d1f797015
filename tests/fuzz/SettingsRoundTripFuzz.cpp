// Any bytes as a settings file: load, save, load gives the same values (the 28 keys, the behaviour
// and the added folders), every key of the file beyond the 28 still reads its value (the
// behaviour's and the added folders' too, since a save that changes none of them writes none),
// and a second save changes nothing. Then the added folders and the watch changed read back as
// they were set.
#include <algorithm>
#include <cstdint>
#include <string>

#include "settings/AddedFolders.h"
#include "settings/IniEncoding.h"
#include "settings/IniText.h"
#include "settings/Settings.h"
#include "tests/fuzz/FuzzInput.h"
#include "ui/Cp932.h"

namespace {

using namespace kanpyon;
using fuzz::Require;

// Whether the key is one of the 28 the program writes.
bool OwnKey(const std::string& section, const std::string& key) {
  const std::string s = cp932::UpperAsciiChars(section);
  const std::string k = cp932::UpperAsciiChars(key);
  if (s == "SYSTEM") return k == "PATH";
  if (s != "SELFILE") return false;
  for (const char* flag : {"ALLFILES", "EXEFILE", "LNKFILE", "URLFILE", "NONFILE", "WEBFILE", "DISKFILE"}) {
    if (k == flag) return true;
  }
  for (int slot = 1; slot <= ExtensionSlots; ++slot) {
    if (k == cp932::UpperAsciiChars(settings::KindKey(slot))) return true;
  }
  return false;
}

IniText TextOf(testing::TestPlatform& platform, const std::string& bytes) {
  return IniText(DecodeIni(platform, bytes).text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testing::TestPlatform platform;
  const std::string bytes = fuzz::AsSettingsFile(platform, data, size);
  const std::string& path = fuzz::SettingsPath;

  settings::FileSettings loaded;
  settings::Load(platform, path, loaded);
  settings::Save(platform, path, loaded);
  const std::string saved = platform.files.Contents(path);

  // The one loss known: a code page 932 file holding bytes that are no code page 932 characters
  // yet valid UTF-8 (EF BB BF, say), whose only other bytes beyond ASCII were in a value the save
  // replaced, reads as UTF-8 afterwards; no Unicode file can hold those bytes.
  const std::string text = DecodeIni(platform, bytes).text;
  if (DecodeIni(platform, saved).form.encoding != DecodeIni(platform, bytes).form.encoding &&
      platform.NarrowText(platform.WideText(text)) != text) {
    return 0;
  }

  settings::FileSettings again;
  settings::Load(platform, path, again);
  Require(again == loaded);

  const IniText before = TextOf(platform, bytes);
  const IniText after = TextOf(platform, saved);
  for (const auto& [section, key] : before.Keys()) {
    if (!OwnKey(section, key)) Require(after.Value(section, key) == before.Value(section, key));
  }

  settings::Save(platform, path, again);
  Require(platform.files.Contents(path) == saved);

  settings::FileSettings changed = again;
  const std::string added = "C:\\Fuzz\\Added";
  const bool named = std::any_of(changed.addedFolders.begin(), changed.addedFolders.end(),
                                 [&](const std::string& folder) { return settings::SameFolderPath(folder, added); });
  if (!named && changed.addedFolders.size() < static_cast<std::size_t>(settings::MaxAddedFolders)) changed.addedFolders.push_back(added);
  changed.behaviour.watchFolders = !changed.behaviour.watchFolders;
  settings::Save(platform, path, changed);
  settings::FileSettings reread;
  settings::Load(platform, path, reread);
  Require(reread == changed);
  return 0;
}
