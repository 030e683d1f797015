#!/bin/bash
# While the settings dialog is open the tray icon and its menu keep working: a refresh chosen
# from the menu runs inside the dialog's loop and shows a file made after the start, and the
# dialog stays open until it is closed.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/dialog-lib.sh"

e2e_begin 61-tray-menu-during-dialog
work=$(e2e_unix_path 'C:\Work')
mkdir -p "$work"
: >"$work/first.txt"
printf '[System]\r\nPath=C:\\Work\r\n' >"$E2E_INI"

e2e_start_program || e2e_end
e2e_require "the tray icon docks" e2e_wait_tray_icon 15

settings_keys 1 Return
e2e_require "the dialog opens" wait_dialog
e2e_right_click_icon
e2e_require "the tray menu opens while the dialog is open" e2e_wait_menu 10
height_before=$E2E_MENU_H
e2e_menu_keys Escape
e2e_wait_menus_closed || e2e_fail "the menu did not close"

: >"$work/second.txt"
settings_keys 1 Down Return
e2e_wait_menus_closed || e2e_fail "the menus did not close after メニュー更新"
e2e_expect "the dialog is still open after the refresh" dialog_place
e2e_right_click_icon
e2e_require "the tray menu opens again" e2e_wait_menu 10
e2e_expect "the refresh inside the dialog's loop added the new file (menu height $height_before -> $E2E_MENU_H)" \
  test "$E2E_MENU_H" -gt "$height_before"
e2e_menu_keys Escape
e2e_wait_menus_closed || e2e_fail "the menu did not close"

click_row 1
xdotool key Escape
e2e_expect "Esc closes the dialog" wait_dialog_closed
e2e_probe close >/dev/null || true
e2e_expect "the program ends after the close request" e2e_wait_program_exit 15

e2e_end
