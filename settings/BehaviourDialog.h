// The 「動作の設定」 dialog as a model: the two hotkeys, 「Windows起動時に開始」 and
// 「フォルダーの変更を見張る」, with OK and キャンセル. A platform view shows its state and reports
// what the user does through the action methods. A hotkey that cannot be used is said at once in
// the dialog's error box and not taken: the control shows the one before again.
#pragma once

#include <functional>
#include <optional>

#include "platform/Platform.h"
#include "settings/BehaviourSettings.h"

namespace kanpyon {

struct BehaviourValues {
  settings::BehaviourSettings settings;
  bool startWithWindows = false;
  bool operator==(const BehaviourValues&) const = default;
};

enum class BehaviourHotKey { Menu, Search };
enum class BehaviourCheck { StartWithWindows, WatchFolders };

class BehaviourDialog {
 public:
  // Whether Windows would take a combination now; the program's own hotkeys count as free.
  using HotKeyCheck = std::function<bool(const platform::HotKey&)>;

  BehaviourDialog(const BehaviourValues& values, platform::Platform& platform, HotKeyCheck registrable);

  // Shows the dialog modally through the platform; true when it was confirmed with OK.
  bool ShowModal();

  // ---- State ----
  // What OK gives: the values shown, as the file writes them.
  const BehaviourValues& Values() const { return values_; }
  // The combination a hotkey control shows; nothing for none, or for a value that reads as none.
  std::optional<platform::HotKey> HotKeyOf(BehaviourHotKey which) const;
  bool Checked(BehaviourCheck which) const;
  // mrOk or mrCancel once the dialog ends; mrNone while it is open.
  int ModalResult = 0;

  // ---- What the user does ----
  // A combination typed into a hotkey control: taken, or said at once and left as it was. One
  // that cannot be written in the settings file's notation, a key other than F1 to F24 without
  // Ctrl, Alt or Win, F12, the other hotkey's combination and one Windows refuses are not taken.
  void EnterHotKey(BehaviourHotKey which, const platform::HotKey& combination);
  // 「なし」, or the control emptied.
  void ClearHotKey(BehaviourHotKey which);
  void SetCheck(BehaviourCheck which, bool checked);
  // Enter clicks OK; Esc and the close box click キャンセル.
  void ClickOK();
  void ClickCancel();

 private:
  std::string& TextOf(BehaviourHotKey which);
  const std::string& TextOf(BehaviourHotKey which) const;
  // The message that refuses the combination for that hotkey, or nothing when it may be taken.
  std::optional<std::string> Refusal(BehaviourHotKey which, const platform::HotKey& combination) const;

  BehaviourValues values_;
  platform::Platform& platform_;
  HotKeyCheck registrable_;
};

}  // namespace kanpyon
