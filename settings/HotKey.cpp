#include "settings/HotKey.h"

#include <string>

#include "ui/Cp932.h"

namespace kanpyon {

namespace {

namespace mod = platform::hotkey;

struct Name {
  const char* name;
  std::uint32_t value;
};

// In the order a hotkey is written in.
constexpr Name Modifiers[] = {{"Ctrl", mod::Control}, {"Alt", mod::Alt}, {"Shift", mod::Shift}, {"Win", mod::Win}};

// Windows' virtual-key codes of the named keys.
constexpr Name NamedKeys[] = {
    {"Space", 0x20},  {"Enter", 0x0D},  {"Tab", 0x09},    {"Esc", 0x1B},      {"Backspace", 0x08},
    {"Insert", 0x2D}, {"Delete", 0x2E}, {"Home", 0x24},   {"End", 0x23},      {"PageUp", 0x21},
    {"PageDown", 0x22}, {"Up", 0x26},   {"Down", 0x28},   {"Left", 0x25},     {"Right", 0x27},
    {"Pause", 0x13},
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
    if (upper == cp932::UpperAscii(entry.name)) return entry.value;
  }
  return std::nullopt;
}

bool IsLetterOrDigit(std::uint32_t key) { return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'); }

// The virtual-key code of a key's name, and whether it is a function key.
std::optional<std::uint32_t> KeyCode(const std::string& upper, bool& functionKey) {
  functionKey = false;
  if (upper.size() == 1 && IsLetterOrDigit(static_cast<unsigned char>(upper[0]))) {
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

std::optional<std::string> FormatHotKey(const platform::HotKey& hotKey) {
  std::string text;
  for (const Name& modifier : Modifiers) {
    if (hotKey.modifiers & modifier.value) text.append(modifier.name).append("+");
  }
  if (IsLetterOrDigit(hotKey.key)) return text + static_cast<char>(hotKey.key);
  if (hotKey.key >= VirtualKeyF1 && hotKey.key < VirtualKeyF1 + 24) return text + "F" + std::to_string(hotKey.key - VirtualKeyF1 + 1);
  for (const Name& named : NamedKeys) {
    if (hotKey.key == named.value) return text + named.name;
  }
  return std::nullopt;
}

bool IsReservedHotKey(const platform::HotKey& hotKey) { return hotKey.key == VirtualKeyF12; }

}  // namespace kanpyon
