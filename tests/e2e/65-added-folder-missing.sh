#!/bin/bash
# An added folder that is not there at start (a USB stick, a share not yet connected) stays in
# the menu, unavailable, and in the settings file over a close; once it is there, the next
# opening finds it and the menu shows its entries, which start.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/dialog-lib.sh"

e2e_begin 65-added-folder-missing
later=$(e2e_unix_path 'C:\Later')
printf '[System]\r\nPath=\r\n[SelFile]\r\nWebFile=0\r\nDiskFile=0\r\n[Folders]\r\nPath1=C:\\Later\r\n' >"$E2E_INI"

# The menu's lines: Later (once it is listed), メニュー設定, 機能, 情報 and Kanpyon終了.
menu_lines() {
  e2e_open_menu || return 1
  e2e_measure_menu "$1"
  MENU_LINES=$(e2e_menu_measure lines)
  e2e_menu_keys Escape
  e2e_wait_menus_closed || e2e_fail "the menu did not close"
}

e2e_start_program || e2e_end
e2e_require "the tray icon docks" e2e_wait_tray_icon 15
menu_lines missing
e2e_expect "the missing folder's item stays in the menu (lines $MENU_LINES)" test "$MENU_LINES" -eq 5

e2e_probe close >/dev/null || true
e2e_require "the program ends after the close request" e2e_wait_program_exit 15
e2e_expect "the close keeps the missing folder in the settings file" \
  grep -qxF 'Folders/Path1=C:\Later' <<<"$(e2e_settings_of "$E2E_INI")"

e2e_start_program || e2e_end
e2e_require "the tray icon docks again" e2e_wait_tray_icon 15
mkdir -p "$later"
cp "$E2E_BUILD/marker.exe" "$later/arrived.exe"
# This opening tries the missing root again; the build it brings shows at the next one.
menu_lines arriving
# Later's sub-menu is the first item: while it is still unavailable, the keys leave the menu open.
shows_entry() {
  e2e_open_menu || return 1
  e2e_menu_keys Down Right Return
  e2e_wait_until 10 test -f "$later/arrived.exe.ran" && return 0
  e2e_menu_keys Escape Escape
  e2e_wait_menus_closed
  return 1
}
e2e_expect "once it is there, its entry starts from its sub-menu" e2e_wait_for 30 shows_entry

e2e_probe close >/dev/null || true
e2e_expect "the program ends after the close request" e2e_wait_program_exit 15
e2e_expect "and the folder is still in the settings file" \
  grep -qxF 'Folders/Path1=C:\Later' <<<"$(e2e_settings_of "$E2E_INI")"

e2e_end
