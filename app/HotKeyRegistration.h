// The settings file's hotkey, registered for as long as this lives.
#pragma once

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
  bool Registered() const { return registered_; }

 private:
  platform::Platform& platform_;
  bool registered_ = false;
};

}  // namespace kanpyon
