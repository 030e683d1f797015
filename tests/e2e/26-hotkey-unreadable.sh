#!/bin/bash
# A hotkey value that cannot be read is said once in the error box, naming the value; the program
# runs on without a hotkey, its tray menu works, and the close leaves the value in the file.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 26-hotkey-unreadable
printf '[System]\r\nHotKey=Ctrl+Alt+Kay\r\n[SelFile]\r\nWebFile=0\r\n' >"$E2E_INI"

e2e_start_program || e2e_end
box=$(e2e_wait_message_box 15 || true)
e2e_log "box: $box"
e2e_expect "the error box names the value" grep -q 'Ctrl+Alt+Kay' <<<"$box"
e2e_expect "the error box is the application's (Kanpyon)" test "${box%%$'\t'*}" = Kanpyon
e2e_expect "the error box says the value is wrong" grep -q 'ホットキー「Ctrl+Alt+Kay」の指定が間違っています' <<<"$box"
e2e_dismiss_message_box || e2e_fail "the error box did not go"
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; e2e_end; }

e2e_right_click_icon
e2e_expect "the tray menu still opens" e2e_wait_menu 10
e2e_menu_keys Escape
e2e_wait_menus_closed || e2e_fail "the menu did not close"
e2e_expect "the box came once" e2e_no_message_box

e2e_choose Up Return
e2e_expect "Kanpyon終了 ends the program" e2e_wait_program_exit 15
e2e_settings_with SelFile/WebFile=0 System/HotKey=Ctrl+Alt+Kay >"$E2E_DIR/settings.expected"
e2e_expect "the close writes the settings and leaves the value in the file" e2e_settings_are "$E2E_INI" "$E2E_DIR/settings.expected"

e2e_end
