#include "app/HotKeyRegistration.h"

#include "settings/HotKey.h"
#include "ui/FillIn.h"
#include "ui/Texts.h"

namespace kanpyon {

HotKeyRegistration::~HotKeyRegistration() {
  if (registered_) platform_.UnregisterHotKey();
}

void HotKeyRegistration::Change(const std::string& written) {
  if (registered_) platform_.UnregisterHotKey();
  registered_.reset();
  Start(written);
}

void HotKeyRegistration::Start(const std::string& written) {
  if (written.empty()) return;
  const auto hotKey = ParseHotKey(written);
  if (!hotKey) {
    platform_.ShowErrorBox(FillIn(text::HotKeyUnreadable, written));
    return;
  }
  if (IsReservedHotKey(*hotKey)) {
    platform_.ShowErrorBox(FillIn(text::HotKeyReserved, written));
    return;
  }
  if (!platform_.RegisterHotKey(*hotKey)) {
    platform_.ShowErrorBox(FillIn(text::HotKeyTaken, written));
    return;
  }
  registered_ = *hotKey;
}

}  // namespace kanpyon
