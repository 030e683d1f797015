// The stored layout of the 「動作の設定」 dialog: positions in pixels at 96 dpi in the form's
// client area, in tab order. A view scales it with its font to the dpi it shows the dialog at.
#pragma once

#include <span>

#include "settings/DisplaySettingsLayout.h"

namespace kanpyon {

enum class BehaviourControl {
  MenuHotKeyLabel,
  MenuHotKey,
  MenuHotKeyNone,
  SearchHotKeyLabel,
  SearchHotKey,
  SearchHotKeyNone,
  StartWithWindows,
  WatchFolders,
  Ok,
  Cancel,
};

enum class BehaviourControlKind { Label, HotKey, Button, CheckBox };

struct BehaviourControlLayout {
  BehaviourControl control;
  BehaviourControlKind kind;
  TRect bounds;
  const char* caption;  // CP932; empty for the hotkey controls
};

struct BehaviourFormLayout {
  const char* caption;
  const char* fontName;
  int fontHeight;  // pixels
  int clientWidth;
  int clientHeight;
  bool operator==(const BehaviourFormLayout&) const = default;
};

// At 96 dpi.
std::span<const BehaviourControlLayout> BehaviourControls();
// The form's caption, font and client area at a display's dpi.
BehaviourFormLayout ScaledBehaviourLayout(int dpi);
TRect ScaledBehaviourBounds(BehaviourControl control, int dpi);

}  // namespace kanpyon
