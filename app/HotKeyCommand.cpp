// The hotkey: the tray menu from the keyboard, whatever program has the focus.
#include "settings/HotKey.h"
#include "app/Unit1.h"
#include "tray/TaskTray.h"
#include "ui/FillIn.h"
#include "ui/Texts.h"

namespace kanpyon {

void TForm1::StartHotKey() {
  if (HotKeyText.empty()) return;
  const auto hotKey = ParseHotKey(HotKeyText);
  if (!hotKey) {
    platform_.ShowErrorBox(FillIn(text::HotKeyUnreadable, HotKeyText));
    return;
  }
  if (IsReservedHotKey(*hotKey)) {
    platform_.ShowErrorBox(FillIn(text::HotKeyReserved, HotKeyText));
    return;
  }
  hotKeyRegistered_ = platform_.RegisterHotKey(*hotKey);
  if (!hotKeyRegistered_) platform_.ShowErrorBox(FillIn(text::HotKeyTaken, HotKeyText));
}

void TForm1::HotKeyPressed() {
  // Not while a menu or another tray notification is being handled: that one goes on.
  if (TNotifyWindow* window = NotifyWindow()) window->RightButtonDown(static_cast<std::uint32_t>(TaskTray1->IconID()));
}

void TForm1::MenuAsked() { HotKeyPressed(); }

}  // namespace kanpyon
