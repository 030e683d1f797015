// The settings file's hotkey: how its text reads, and what the program does with it at start,
// when it is pressed and when the file is saved.
#include "settings/HotKey.h"

#include <gtest/gtest.h>

#include <string>

#include "app/MainForm.h"
#include "platform/testing/TestPlatform.h"
#include "tests/support/StartedForm.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

namespace mod = platform::hotkey;
using testing::TestPlatform;

TEST(HotKeyTest, ValuesReadAsTheirCombinationOrNotAtAll) {
  struct Case {
    const char* text;
    std::optional<platform::HotKey> want;
  };
  const Case cases[] = {
      {"Ctrl+Alt+K", platform::HotKey{mod::Control | mod::Alt, 'K'}},
      {"Win+Shift+Space", platform::HotKey{mod::Win | mod::Shift, 0x20}},
      {"Ctrl+F12", platform::HotKey{mod::Control, 0x7B}},
      {"F1", platform::HotKey{0, 0x70}},
      {"Shift+F24", platform::HotKey{mod::Shift, 0x87}},
      {"Alt+0", platform::HotKey{mod::Alt, '0'}},
      {"Ctrl+Shift+9", platform::HotKey{mod::Control | mod::Shift, '9'}},
      {"Win+PageDown", platform::HotKey{mod::Win, 0x22}},
      {"Ctrl+Alt+Delete", platform::HotKey{mod::Control | mod::Alt, 0x2E}},
      {"Alt+Esc", platform::HotKey{mod::Alt, 0x1B}},
      // Blanks around "+" and any letter case.
      {"  ctrl +  ALT+k ", platform::HotKey{mod::Control | mod::Alt, 'K'}},
      {"\tcTRL\t+\tf5", platform::HotKey{mod::Control, 0x74}},
      {"alt+shift+pause", platform::HotKey{mod::Alt | mod::Shift, 0x13}},
      // Modifiers in any order; the key is always last.
      {"Alt+Ctrl+K", platform::HotKey{mod::Control | mod::Alt, 'K'}},
      // Not a hotkey.
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"Ctrl", std::nullopt},                // a lone modifier
      {"Ctrl+Alt", std::nullopt},            // modifiers without a key
      {"Hyper+K", std::nullopt},             // unknown modifier
      {"Control+K", std::nullopt},           // not one of the names
      {"Ctrl+Alt+Kay", std::nullopt},        // unknown key
      {"Ctrl+F25", std::nullopt},
      {"Ctrl+F0", std::nullopt},
      {"Ctrl+F01", std::nullopt},            // no leading zero: F1 is "F1"
      {"F012", std::nullopt},
      {"Ctrl+K+L", std::nullopt},            // two keys
      {"K+Ctrl", std::nullopt},              // the key before a modifier
      {"Ctrl+Ctrl+K", std::nullopt},         // a modifier twice
      {"Ctrl++K", std::nullopt},
      {"Ctrl+Alt+K+", std::nullopt},
      {"+K", std::nullopt},
      {"K", std::nullopt},                   // would take a letter away from typing
      {"Shift+K", std::nullopt},
      {"Space", std::nullopt},
      {"Shift+Enter", std::nullopt},
      {"Ctrl+\x82\x6B", std::nullopt},       // a full-width letter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(ParseHotKey(c.text), c.want);
  }
}

TEST(HotKeyTest, CombinationsAreWrittenInTheSettingsFilesNotationAndReadBack) {
  struct Case {
    platform::HotKey hotKey;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {{mod::Control | mod::Alt, 'K'}, "Ctrl+Alt+K"},
      {{mod::Win | mod::Shift | mod::Alt | mod::Control, '7'}, "Ctrl+Alt+Shift+Win+7"},
      {{0, 0x70}, "F1"},
      {{mod::Shift, 0x87}, "Shift+F24"},
      {{mod::Control, 0x7B}, "Ctrl+F12"},
      {{mod::Alt, 0x22}, "Alt+PageDown"},
      {{mod::Control, 0x20}, "Ctrl+Space"},
      {{mod::Control, 0x13}, "Ctrl+Pause"},
      // Keys the notation has no name for.
      {{mod::Control, 0x60}, std::nullopt},  // the number pad's 0
      {{mod::Control, 0xBC}, std::nullopt},  // the comma key
      {{mod::Control, 0x88}, std::nullopt},  // past F24
      {{mod::Control, 0}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.value_or("(none)"));
    EXPECT_EQ(FormatHotKey(c.hotKey), c.text);
    if (c.text) {
      EXPECT_EQ(ParseHotKey(*c.text), c.hotKey);
    }
  }
  // The notation's rules stay the parser's: written, a letter without Ctrl, Alt or Win reads as
  // nothing.
  EXPECT_EQ(FormatHotKey({mod::Shift, 'K'}), "Shift+K");
  EXPECT_EQ(ParseHotKey("Shift+K"), std::nullopt);
}

using support::IniFile;

// A machine where start-up finds its folders, a user folder with one program, and the settings
// file with the given hotkey line (none when empty).
struct Machine {
  explicit Machine(const std::string& hotKeyLine) {
    support::Furnish(p);
    p.files.AddFile("C:\\Launch\\Tool.exe");
    p.files.AddFile(IniFile, "[System]\r\nPath=C:\\Launch\r\n" + hotKeyLine + "[SelFile]\r\nWebFile=0\r\n");
    p.app.cursor = {300, 400};
  }
  std::string Message(const char* format, const std::string& value) const {
    std::string message = format;
    message.replace(message.find("%s"), 2, value);
    return message;
  }
  TestPlatform p;
};

TEST(HotKeyTest, TheHotKeyOpensTheTrayMenuAtThePointerAndAChosenEntryStarts) {
  Machine m("HotKey=Ctrl+Alt+K\r\n");
  MainForm form(m.p);
  ASSERT_TRUE(m.p.app.hotKey);
  EXPECT_EQ(*m.p.app.hotKey, (platform::HotKey{mod::Control | mod::Alt, 'K'}));
  EXPECT_TRUE(m.p.app.errorBoxes.empty());

  m.p.menus.ThenChoose({"Tool.exe"});
  const auto before = m.p.app.calls.size();
  m.p.app.PressHotKey();
  m.p.app.RunQueue();
  ASSERT_EQ(m.p.menus.popups.size(), 1u);
  EXPECT_EQ(m.p.menus.popups[0].menu, &form.Menu.Popup);
  EXPECT_EQ(m.p.menus.popups[0].at.x, 300);
  EXPECT_EQ(m.p.menus.popups[0].at.y, 400);
  // As for a right-button press on the icon: the form comes forward and pending messages run first.
  const std::vector<std::string> calls(m.p.app.calls.begin() + static_cast<std::ptrdiff_t>(before), m.p.app.calls.end());
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "SetForeground");
  EXPECT_EQ(calls[1], "ProcessMessages");
  EXPECT_EQ(m.p.shell.opened, std::vector<std::string>{"C:\\Launch\\Tool.exe"});
}

TEST(HotKeyTest, TheHotKeyDoesNotOpenASecondMenuOverAnOpenOne) {
  Machine m("HotKey=Ctrl+Alt+K\r\n");
  MainForm form(m.p);
  m.p.menus.ThenWhileOpen([&] { m.p.app.PressHotKey(); });
  m.p.tray.SendTaskTray(1, 0x204);
  EXPECT_EQ(m.p.menus.popups.size(), 1u);
}

TEST(HotKeyTest, ABadOrTakenValueIsSaidOnceAndTheTrayStillWorks) {
  struct Case {
    const char* label;
    std::string value;
    bool taken;
    const char* format;
  };
  const Case cases[] = {
      {"unreadable", "Ctrl+Alt+Kay", false, text::HotKeyUnreadable},
      {"a lone modifier", "Ctrl", false, text::HotKeyUnreadable},
      {"held by another program", "Ctrl+Alt+K", true, text::HotKeyTaken},
      // RegisterHotKey: "The F12 key is reserved for use by the debugger at all times, so it
      // should not be registered as a hot key."
      {"F12 alone", "F12", false, text::HotKeyReserved},
      {"F12 with modifiers", "Ctrl+Shift+F12", false, text::HotKeyReserved},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Machine m("HotKey=" + c.value + "\r\n");
    if (c.taken) m.p.app.takenHotKeys.push_back({mod::Control | mod::Alt, 'K'});
    MainForm form(m.p);
    EXPECT_EQ(m.p.app.errorBoxes, std::vector<std::string>{m.Message(c.format, c.value)});
    EXPECT_FALSE(m.p.app.hotKey);
    EXPECT_EQ(m.p.app.hotKeyRegistrations, c.taken ? 1 : 0);
    m.p.menus.ThenChoose({"Tool.exe"});
    m.p.tray.SendTaskTray(1, 0x204);
    m.p.app.RunQueue();
    EXPECT_EQ(m.p.shell.opened.size(), 1u);
    EXPECT_EQ(m.p.app.errorBoxes.size(), 1u);
  }
}

TEST(HotKeyTest, NoValueMeansNoHotKeyAndNoMessage) {
  for (const std::string line : {"", "HotKey=\r\n", "HotKey=   \r\n"}) {
    SCOPED_TRACE(line);
    Machine m(line);
    MainForm form(m.p);
    EXPECT_EQ(m.p.app.hotKeyRegistrations, 0);
    EXPECT_TRUE(m.p.app.errorBoxes.empty());
  }
}

TEST(HotKeyTest, TheHotKeyIsGivenBackWhenTheProgramEnds) {
  Machine m("HotKey=Win+Shift+Space\r\n");
  {
    MainForm form(m.p);
    ASSERT_TRUE(m.p.app.hotKey);
  }
  EXPECT_FALSE(m.p.app.hotKey);
}

TEST(HotKeyTest, SavingKeepsTheHotKeyLineAsWrittenAndAddsNoneToAFileWithout) {
  const struct {
    const char* label;
    std::string line;
  } cases[] = {
      {"no hotkey", ""},
      {"a hotkey written with odd spacing", "HotKey =  ctrl + alt + k \r\n"},
      {"a value that cannot be read", "HotKey=Ctrl+Alt+Kay\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Machine m(c.line);
    {
      MainForm form(m.p);
      form.Menu.Exit->Click();
    }
    const std::string saved = m.p.files.Contents(IniFile);
    if (c.line.empty()) {
      EXPECT_EQ(saved.find("HotKey"), std::string::npos) << saved;
    } else {
      EXPECT_NE(saved.find("\r\n" + c.line), std::string::npos) << saved;
    }
  }
}

}  // namespace
}  // namespace kanpyon
