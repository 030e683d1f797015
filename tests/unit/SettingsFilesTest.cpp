// The settings files the program meets, read at start and written at the close, byte for byte:
// files the program wrote, files edited by hand in every encoding and line end, and files that
// cannot be read. What the program writes, and what it leaves alone, must never drift.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/testing/TestPlatform.h"
#include "settings/KeptSettings.h"
#include "settings/DisplaySettingsDialog.h"
#include "tests/support/StartedForm.h"
#include "tests/unit/ProfileReadCases.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

using profile_cases::Utf16;
using support::IniFile;

constexpr std::uint32_t RightButtonDown = 0x204;

// What the user does between the start and the close.
enum class Run {
  // Nothing: the close writes what was read.
  Close,
  // Chooses C:\Tools and confirms the dialog with other settings, then closes.
  ChangeAndClose,
  // The same changes, then Windows ends the session while the settings file refuses the save.
  ChangeAndEndTheSession,
};

// Every setting the dialog holds, changed.
void ChangeEverything(DisplaySettingsDialog& dialog) {
  dialog.ClickRadio(TDialogRadio::ChosenFiles);
  dialog.SetCheck(TDialogCheck::Exe, false);
  dialog.SetCheck(TDialogCheck::NoExtension, false);
  dialog.SetCheck(TDialogCheck::Favorites, false);
  dialog.SetCheck(TDialogCheck::Desktop, true);
  dialog.SetCell(1, "txt");
  dialog.SetCell(2, "");
  dialog.SetCell(3, "doc");
  dialog.ClickOK();
}

const std::string Zone = profile_cases::Zone;  // ゾーン
const std::string Hyo = profile_cases::Hyo;    // 表
// ﾃｶ: halfwidth katakana whose code page 932 bytes are also UTF-8 (ö).
const std::string HalfwidthKana = "\xC3\xB6";
// A user-defined character of code page 932: a name the code page cannot write otherwise.
const std::string UserDefined = "\xF0\x40";

// A comment far larger than the program writes, below the size that is read.
std::string BigComment() {
  std::string text;
  const std::string line = "; " + std::string(98, 'x') + "\r\n";
  while (text.size() < 3 * 1024 * 1024) text += line;
  return text;
}

struct Case {
  const char* name;
  std::optional<std::string> file;  // nothing: no settings file
  Run run;
  std::optional<std::string> written;  // the settings file afterwards; nothing: none
  std::optional<std::string> kept = std::nullopt;  // the copy kept at the session's end
  std::function<void(testing::TestPlatform&)> prepare = nullptr;
};

// A machine furnished for start-up, with the folders the cases name.
void Furnish(testing::TestPlatform& os) {
  support::Furnish(os);
  for (const std::string& name : {std::string("Tools"), std::string("My Dir"), Hyo, Zone, HalfwidthKana, UserDefined}) {
    os.files.AddFolder("C:\\" + name);
  }
}

void Play(testing::TestPlatform& os, Run run) {
  auto form = std::make_unique<MainForm>(os);
  if (run != Run::Close) {
    os.dialogs.folderAnswers.push_back("C:\\Tools");
    os.dialogs.scripts.push_back({ChangeEverything});
    os.menus.ThenChoose({text::MenuSettings, text::ChooseFolder});
    os.tray.SendTaskTray(1, RightButtonDown);
    os.app.RunQueue();
    ASSERT_EQ(os.dialogs.openings, 1);
  }
  if (run == Run::ChangeAndEndTheSession) {
    if (os.files.Exists(IniFile)) os.files.SetReadOnly(IniFile);
    os.files.SetReadOnly("C:\\Program Files\\Kanpyon");
    EXPECT_FALSE(os.app.QueryEndSession());
    os.app.EndSession(true);
  } else {
    os.app.Close();
  }
  EXPECT_TRUE(os.app.quitRequested);
}

// The file the program writes where there was none: both sections, every key in its order.
std::string Fresh(const std::string& path, const std::string& flags, const std::string& kind1,
                  const std::string& kind2, const std::string& end = "\r\n") {
  std::string text = "[System]" + end + "Path=" + path + end + "[SelFile]" + end;
  const char* names[] = {"AllFiles", "ExeFile", "LnkFile", "UrlFile", "NonFile", "WebFile", "DiskFile"};
  for (int i = 0; i < 7; ++i) text += std::string(names[i]) + "=" + flags[static_cast<std::size_t>(i)] + end;
  for (int slot = 1; slot <= 20; ++slot) {
    text += (slot < 10 ? "Kind0" : "Kind") + std::to_string(slot) + "=" + (slot == 1 ? kind1 : slot == 2 ? kind2 : "") +
            end;
  }
  return text;
}

// The keys after Kind02 as the program adds them, empty, each with the line end.
std::string EmptyKindsFrom(int first, const std::string& end = "\r\n", int skip = 0) {
  std::string text;
  for (int slot = first; slot <= 20; ++slot) {
    if (slot != skip) text += (slot < 10 ? "Kind0" : "Kind") + std::to_string(slot) + "=" + end;
  }
  return text;
}

// ASCII text as UTF-16.
std::u16string Wide(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

TEST(SettingsFilesTest, EachFileIsWrittenAsBefore) {
  const std::string defaults = Fresh("", "1111110", "", "");
  const std::string changed = Fresh("C:\\Tools", "0011001", "TXT", "DOC");
  const std::string allKeys = Fresh("C:\\Tools", "0111011", "TXT", "DOC");
  const std::string quoted =
      "[System]\r\n  Path = \"C:\\My Dir\"  \r\n[SelFile]\r\nAllFiles='0'\r\nExeFile = \"1\"\r\n"
      "Kind01=\" txt\"\r\nKind02=' doc '\r\n";
  const std::string loneCr = "[System]\rPath=C:\\Tools\r[SelFile]\rAllFiles=0\rKind01=TXT\r";
  const std::string handmade =
      "; mine\r\nTop=1\r\n[Other]\r\nA=1\r\n[system]\r\npath=C:\\Tools\r\nPath=C:\\Else\r\nHotKey=Ctrl+Alt+K\r\n"
      "[SelFile]\r\nAllFiles\r\n;ExeFile=0\r\nKind05=TXT\r\n[System]\r\nPath=C:\\Third\r\n";
  const std::string doubleByte = "[System]\r\nPath=C:\\" + Hyo + "\r\n[SelFile]\r\nKind01=" + Zone + "\r\n";
  const std::string utf8 = "[System]\r\nPath=C:\\\xE8\xA1\xA8\r\n; \xE3\x83\xA1\xE3\x83\xA2\r\n";  // 表, メモ
  const std::string utf8Unmarked = "; \xE3\x83\xA1\xE3\x83\xA2\r\n[System]\r\nPath=C:\\\xE8\xA1\xA8\r\n";
  const std::u16string utf16 = u"[System]\r\nPath=C:\\\u8868\r\n[SelFile]\r\nAllFiles=0\r\n";
  const std::string selFileRest = "ExeFile=1\r\nLnkFile=1\r\nUrlFile=1\r\nNonFile=1\r\nWebFile=1\r\nDiskFile=0\r\n";
  const std::string selFileChanged = "ExeFile=0\r\nLnkFile=1\r\nUrlFile=1\r\nNonFile=0\r\nWebFile=0\r\nDiskFile=1\r\n";
  const std::string big = BigComment();
  const Case cases[] = {
      {"no file", std::nullopt, Run::Close, defaults},
      {"no file, changed", std::nullopt, Run::ChangeAndClose, changed},
      {"no file, kept at the session's end", std::nullopt, Run::ChangeAndEndTheSession, std::nullopt, changed},
      {"an empty file", "", Run::Close, defaults},
      {"an empty file, changed", "", Run::ChangeAndClose, changed},
      {"the program's own file", allKeys, Run::Close, allKeys},
      {"the program's own file, changed", allKeys, Run::ChangeAndClose, changed},
      {"the program's own file, kept at the session's end", allKeys, Run::ChangeAndEndTheSession, allKeys, changed},
      {"quoted values and blanks", quoted, Run::Close,
       quoted + "LnkFile=1\r\nUrlFile=1\r\nNonFile=1\r\nWebFile=1\r\nDiskFile=0\r\n" + EmptyKindsFrom(3)},
      {"quoted values and blanks, changed", quoted, Run::ChangeAndClose,
       "[System]\r\n  Path = C:\\Tools\r\n[SelFile]\r\nAllFiles='0'\r\nExeFile = 0\r\nKind01=TXT\r\nKind02=DOC\r\n"
       "LnkFile=1\r\nUrlFile=1\r\nNonFile=0\r\nWebFile=0\r\nDiskFile=1\r\n" +
           EmptyKindsFrom(3)},
      {"lone CR line ends", loneCr, Run::Close,
       loneCr + "ExeFile=1\rLnkFile=1\rUrlFile=1\rNonFile=1\rWebFile=1\rDiskFile=0\rKind02=\r" +
           EmptyKindsFrom(3, "\r")},
      {"lone CR line ends, changed", loneCr, Run::ChangeAndClose,
       loneCr + "ExeFile=0\rLnkFile=1\rUrlFile=1\rNonFile=0\rWebFile=0\rDiskFile=1\rKind02=DOC\r" +
           EmptyKindsFrom(3, "\r")},
      {"LF line ends with a stray CR", "[System]\nPath=C:\\Tools\r\n[SelFile]\nAllFiles=0\nKind01=TXT\n",
       Run::ChangeAndClose,
       "[System]\nPath=C:\\Tools\r\n[SelFile]\nAllFiles=0\nKind01=TXT\nExeFile=0\nLnkFile=1\nUrlFile=1\nNonFile=0\n"
       "WebFile=0\nDiskFile=1\nKind02=DOC\n" +
           EmptyKindsFrom(3, "\n")},
      {"no line end at the end", "[System]\r\nPath=C:\\Tools", Run::ChangeAndClose, changed},
      {"comments, other sections, duplicates and a key without a value", handmade, Run::Close,
       "; mine\r\nTop=1\r\n[Other]\r\nA=1\r\n[system]\r\npath=C:\\Tools\r\nPath=C:\\Else\r\nHotKey=Ctrl+Alt+K\r\n"
       "[SelFile]\r\nAllFiles=1\r\n;ExeFile=0\r\nKind05=\r\n" +
           selFileRest + "Kind01=TXT\r\nKind02=\r\nKind03=\r\nKind04=\r\n" + EmptyKindsFrom(6) +
           "[System]\r\nPath=C:\\Third\r\n"},
      {"comments, other sections, duplicates and a key without a value, changed", handmade, Run::ChangeAndClose,
       "; mine\r\nTop=1\r\n[Other]\r\nA=1\r\n[system]\r\npath=C:\\Tools\r\nPath=C:\\Else\r\nHotKey=Ctrl+Alt+K\r\n"
       "[SelFile]\r\nAllFiles=0\r\n;ExeFile=0\r\nKind05=\r\n" +
           selFileChanged + "Kind01=TXT\r\nKind02=DOC\r\nKind03=\r\nKind04=\r\n" + EmptyKindsFrom(6) +
           "[System]\r\nPath=C:\\Third\r\n"},
      {"code page 932 with double-byte names", doubleByte, Run::Close,
       doubleByte + "AllFiles=1\r\n" + selFileRest + "Kind02=\r\n" + EmptyKindsFrom(3)},
      {"code page 932 with double-byte names, changed", doubleByte, Run::ChangeAndClose,
       "[System]\r\nPath=C:\\Tools\r\n[SelFile]\r\nKind01=TXT\r\nAllFiles=0\r\n" + selFileChanged + "Kind02=DOC\r\n" +
           EmptyKindsFrom(3)},
      {"code page 932 with a user-defined character", "[System]\r\nPath=C:\\" + UserDefined + "\r\n", Run::Close,
       Fresh("C:\\" + UserDefined, "1111110", "", "")},
      // Read as UTF-8 (C:\\ö): that folder is not there, and the path stays as it was written.
      {"code page 932 bytes that read as UTF-8", "[System]\r\nPath=C:\\" + HalfwidthKana + "\r\n", Run::Close,
       Fresh("C:\\" + HalfwidthKana, "1111110", "", "")},
      {"code page 932 that would read as UTF-8 once a value changes", "; " + HalfwidthKana + "\r\n" + doubleByte,
       Run::ChangeAndClose,
       "\xEF\xBB\xBF; \xEF\xBE\x83\xEF\xBD\xB6\r\n[System]\r\nPath=C:\\Tools\r\n[SelFile]\r\nKind01=TXT\r\n"
       "AllFiles=0\r\n" +
           selFileChanged + "Kind02=DOC\r\n" + EmptyKindsFrom(3)},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8, Run::Close,
       "\xEF\xBB\xBF" + utf8 + "[SelFile]\r\nAllFiles=1\r\n" + selFileRest + EmptyKindsFrom(1)},
      {"UTF-8 with its mark, changed", "\xEF\xBB\xBF" + utf8, Run::ChangeAndClose,
       "\xEF\xBB\xBF[System]\r\nPath=C:\\Tools\r\n; \xE3\x83\xA1\xE3\x83\xA2\r\n[SelFile]\r\nAllFiles=0\r\n" +
           selFileChanged + "Kind01=TXT\r\nKind02=DOC\r\n" + EmptyKindsFrom(3)},
      {"UTF-8 without a mark", utf8Unmarked, Run::Close,
       utf8Unmarked + "[SelFile]\r\nAllFiles=1\r\n" + selFileRest + EmptyKindsFrom(1)},
      {"UTF-8 without a mark, changed", utf8Unmarked, Run::ChangeAndClose,
       "; \xE3\x83\xA1\xE3\x83\xA2\r\n" + changed},
      {"UTF-16 little-endian", Utf16(utf16, false), Run::Close,
       Utf16(utf16 + Wide(selFileRest + EmptyKindsFrom(1)), false)},
      {"UTF-16 little-endian, changed", Utf16(utf16, false), Run::ChangeAndClose, Utf16(Wide(changed), false)},
      {"UTF-16 little-endian, kept at the session's end", Utf16(utf16, false), Run::ChangeAndEndTheSession,
       Utf16(utf16, false), Utf16(Wide(changed), false)},
      {"UTF-16 big-endian with an odd last byte", Utf16(u"[System]\r\nPath=C:\\Tools\r\n", true) + "x",
       Run::ChangeAndClose, Utf16(Wide(changed), true) + "x"},
      {"a big file", big + "[System]\r\nPath=C:\\Tools\r\n", Run::ChangeAndClose, big + changed},
      {"a file too large to read", big + big + "[System]\r\nPath=C:\\Tools\r\n", Run::ChangeAndClose,
       big + big + "[System]\r\nPath=C:\\Tools\r\n"},
      {"a file held for a moment", allKeys, Run::ChangeAndClose, changed, std::nullopt,
       [](testing::TestPlatform& p) { p.files.HoldOpen(IniFile, 400); }},
      {"a file held for good", allKeys, Run::ChangeAndClose, allKeys, std::nullopt,
       [](testing::TestPlatform& p) { p.files.HoldOpen(IniFile, testing::TestFiles::Forever); }},
      {"an unreadable file", allKeys, Run::ChangeAndClose, allKeys, std::nullopt,
       [](testing::TestPlatform& p) { p.files.SetUnreadable(IniFile); }},
      {"a folder that refuses new files", allKeys, Run::ChangeAndClose, changed, std::nullopt,
       [](testing::TestPlatform& p) { p.files.SetRefusesNewFiles("C:\\Program Files\\Kanpyon"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TestPlatform os;
    Furnish(os);
    if (c.file) os.files.AddFile(IniFile, *c.file);
    if (c.prepare) c.prepare(os);
    Play(os, c.run);
    const auto kept = *settings::KeptCopyPath(os, IniFile);
    if (os.files.Exists(IniFile)) os.files.SetUnreadable(IniFile, false);
    ASSERT_EQ(os.files.Exists(IniFile), c.written.has_value());
    if (c.written) {
      EXPECT_EQ(os.files.Contents(IniFile), *c.written);
    }
    ASSERT_EQ(os.files.Exists(kept), c.kept.has_value());
    if (c.kept) {
      EXPECT_EQ(os.files.Contents(kept), *c.kept);
    }
  }
}

}  // namespace
}  // namespace kanpyon
