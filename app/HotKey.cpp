#include "app/HotKey.h"

#include <string>

#include "ui/Cp932.h"

namespace kanpyon {

namespace {

namespace mod = platform::hotkey;

struct Name {
  const char* name;
  std::uint32_t value;
};

constexpr Name Modifiers[] = {{"CTRL", mod::Control}, {"ALT", mod::Alt}, {"SHIFT", mod::Shift}, {"WIN", mod::Win}};

// Windows' virtual-key codes of the named keys.
constexpr Name NamedKeys[] = {
    {"SPACE", 0x20},  {"ENTER", 0x0D},  {"TAB", 0x09},    {"ESC", 0x1B},      {"BACKSPACE", 0x08},
    {"INSERT", 0x2D}, {"DELETE", 0x2E}, {"HOME", 0x24},   {"END", 0x23},      {"PAGEUP", 0x21},
    {"PAGEDOWN", 0x22}, {"UP", 0x26},   {"DOWN", 0x28},   {"LEFT", 0x25},     {"RIGHT", 0x27},
    {"PAUSE", 0x13},
};

constexpr std::uint32_t VirtualKeyF1 = 0x70;
constexpr std::uint32_t VirtualKeyF12 = 0x7B;

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::optional<std::uint32_t> Lookup(const std::string& upper, const auto& table) {
  for (const Name& entry : table) {
    if (upper == entry.name) return entry.value;
  }
  return std::nullopt;
}

// The virtual-key code of a key's name, and whether it is a function key.
std::optional<std::uint32_t> KeyCode(const std::string& upper, bool& functionKey) {
  functionKey = false;
  if (upper.size() == 1 && ((upper[0] >= 'A' && upper[0] <= 'Z') || (upper[0] >= '0' && upper[0] <= '9'))) {
    return static_cast<std::uint32_t>(upper[0]);  // letters and digits are their own codes
  }
  if (upper.size() >= 2 && upper.size() <= 3 && upper[0] == 'F' && upper.find_first_not_of("0123456789", 1) == std::string::npos &&
      upper[1] != '0') {
    const int number = std::stoi(upper.substr(1));
    if (number >= 1 && number <= 24) {
      functionKey = true;
      return VirtualKeyF1 + static_cast<std::uint32_t>(number - 1);
    }
    return std::nullopt;
  }
  return Lookup(upper, NamedKeys);
}

}  // namespace

std::optional<platform::HotKey> ParseHotKey(std::string_view text) {
  platform::HotKey hotKey;
  bool haveKey = false;
  bool functionKey = false;
  while (true) {
    const std::size_t plus = text.find('+');
    const std::string upper = cp932::UpperAscii(Trim(text.substr(0, plus)));
    if (upper.empty() || haveKey) return std::nullopt;
    if (const auto modifier = Lookup(upper, Modifiers)) {
      if (hotKey.modifiers & *modifier) return std::nullopt;  // named twice
      hotKey.modifiers |= *modifier;
    } else if (const auto key = KeyCode(upper, functionKey)) {
      hotKey.key = *key;
      haveKey = true;
    } else {
      return std::nullopt;
    }
    if (plus == std::string_view::npos) break;
    text.remove_prefix(plus + 1);
  }
  if (!haveKey) return std::nullopt;
  if (!functionKey && (hotKey.modifiers & (mod::Control | mod::Alt | mod::Win)) == 0) return std::nullopt;
  return hotKey;
}

bool IsReservedHotKey(const platform::HotKey& hotKey) { return hotKey.key == VirtualKeyF12; }

}  // namespace kanpyon
