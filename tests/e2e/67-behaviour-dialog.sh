#!/bin/bash
# 「動作の設定」 from the real menu: F12 typed into the menu's hotkey field is said at once in the
# error box and not kept; Ctrl+Alt+J typed there and confirmed with Enter opens the menu at once,
# without a restart, while another program has the focus, and an entry chosen in it starts; the
# close writes HotKey=Ctrl+Alt+J. The dialog's pictures go to the user guide.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/dialog-lib.sh"

BEHAVIOUR_CAPTION='動作の設定'

e2e_begin 67-behaviour-dialog
user=$(e2e_unix_path 'C:\Launch')
mkdir -p "$user"
cp "$E2E_BUILD/marker.exe" "$user/Tool.exe"
printf '[System]\r\nPath=C:\\Launch\r\n[SelFile]\r\nWebFile=0\r\nDiskFile=0\r\n' >"$E2E_INI"

behaviour_place() {
  local place
  place=$(window_place "$BEHAVIOUR_CAPTION") || return 1
  read -r BEHAVIOUR_X BEHAVIOUR_Y <<<"$place"
}
behaviour_gone() { ! behaviour_place; }
# A click at a point of the dialog's client area; the pointer stays there, so keys reach it.
click_behaviour() {
  xdotool mousemove $((BEHAVIOUR_X + $1)) $((BEHAVIOUR_Y + $2)) click 1
  sleep 0.3
}
behaviour_screenshot() {
  local shot
  shot=$(e2e_screenshot "$1-screen")
  convert "$shot" -crop "308x147+$BEHAVIOUR_X+$BEHAVIOUR_Y" +repage "$E2E_DIR/$1.png"
  echo "$E2E_DIR/$1.png"
}

e2e_start_program || e2e_end
e2e_require "the tray icon docks" e2e_wait_tray_icon 15

# メニュー設定 is the second item below the one entry; 動作の設定 the one above its last.
menu_keys Down Down Right Up Up Return
e2e_require "メニュー設定 > 動作の設定 opens the dialog" e2e_wait_for 10 behaviour_place
sleep 0.5
e2e_log "dialog as opened: $(behaviour_screenshot behaviour)"

# ---- F12 is said at once and not kept ----
click_behaviour 189 19  # the menu's hotkey field
xdotool key F12
box=$(e2e_wait_message_box 10 || true)
expected=$'エラー\tホットキー「F12」を登録できません。\\nF12キーはデバッガー用にWindowsが予約しています。'
e2e_expect "F12 shows the error box at once (found: ${box:-none})" test "$box" = "$expected"
e2e_probe dismiss-message-box >/dev/null || true
e2e_expect "OK closes the error box" wait_no_error_box

# ---- Ctrl+Alt+J, confirmed with Enter ----
click_behaviour 189 19
xdotool key ctrl+alt+j
sleep 2  # the repaint where the box stood
e2e_log "dialog with the hotkey typed: $(behaviour_screenshot behaviour-typed)"
e2e_guide_picture "$E2E_DIR/behaviour-typed.png" behaviour-dialog
xdotool key Return
e2e_require "Enter confirms the dialog" e2e_wait_for 10 behaviour_gone
sleep 1

e2e_start_focus_window || e2e_end
xdotool key ctrl+alt+j
e2e_expect "the hotkey set in the dialog opens the menu without a restart" e2e_wait_menu 10
e2e_menu_keys Down Return
e2e_expect "the entry chosen in it starts" e2e_wait_file "$user/Tool.exe.ran"

e2e_probe close >/dev/null || true
e2e_expect "the program ends on close" e2e_wait_program_exit 15
e2e_expect "the close writes the hotkey" grep -q $'^HotKey=Ctrl+Alt+J\r$' "$E2E_INI"
e2e_expect "and no Watch key, which the dialog left on" bash -c "! grep -q '^Watch=' \"\$1\"" _ "$E2E_INI"

e2e_end
