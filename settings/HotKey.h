// The settings file's hotkey ("Ctrl+Alt+K") read as the combination Windows registers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace kanpyon {

// Modifiers Ctrl, Alt, Shift and Win, then one key: A to Z, 0 to 9, F1 to F24, Space, Enter,
// Tab, Esc, Backspace, Insert, Delete, Home, End, PageUp, PageDown, Up, Down, Left, Right or
// Pause; joined by "+", blanks allowed around it, letter case ignored. Every key but F1 to F24
// needs Ctrl, Alt or Win, so a hotkey never takes a key away from typing. Nothing for any other
// text, the empty one included.
std::optional<platform::HotKey> ParseHotKey(std::string_view text);

// The combination as the settings file writes it, modifiers in the order Ctrl, Alt, Shift, Win
// ("Ctrl+Alt+K", "Shift+F9"); nothing for a key that has no name there (the number pad's, the
// punctuation keys). The text reads back as the combination wherever ParseHotKey takes it.
std::optional<std::string> FormatHotKey(const platform::HotKey& hotKey);

// F12, with any modifiers: RegisterHotKey's documentation says "The F12 key is reserved for use by
// the debugger at all times, so it should not be registered as a hot key."
// https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-registerhotkey
bool IsReservedHotKey(const platform::HotKey& hotKey);

}  // namespace kanpyon
