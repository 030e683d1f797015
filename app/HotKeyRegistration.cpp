#include "app/HotKeyRegistration.h"

#include "settings/HotKey.h"
#include "ui/FillIn.h"
#include "ui/Texts.h"

namespace kanpyon {

HotKeyRegistration::~HotKeyRegistration() {
  if (registered_) platform_.UnregisterHotKey();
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
  registered_ = platform_.RegisterHotKey(*hotKey);
  if (!registered_) platform_.ShowErrorBox(FillIn(text::HotKeyTaken, written));
}

}  // namespace kanpyon
