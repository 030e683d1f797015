// The menu's hotkey, registered for as long as this lives.
#pragma once

#include <optional>
#include <string>

#include "platform/Platform.h"

namespace kanpyon {

class HotKeyRegistration {
 public:
  explicit HotKeyRegistration(platform::Platform& platform) : platform_(platform) {}
  ~HotKeyRegistration();
  HotKeyRegistration(const HotKeyRegistration&) = delete;
  HotKeyRegistration& operator=(const HotKeyRegistration&) = delete;

  // Registers the hotkey written so ("Ctrl+Alt+K"; empty for none). A value that cannot be read
  // or a combination Windows refuses is said once in the error box, and the program runs on
  // without a hotkey.
  void Start(const std::string& written);
  // The hotkey written so from now on, in place of the one before, with the same boxes.
  void Change(const std::string& written);
  bool Registered() const { return registered_.has_value(); }
  // Whether the combination is the one registered: free for this program to take again.
  bool Holds(const platform::HotKey& hotKey) const { return registered_ == hotKey; }

 private:
  platform::Platform& platform_;
  std::optional<platform::HotKey> registered_;
};

}  // namespace kanpyon
