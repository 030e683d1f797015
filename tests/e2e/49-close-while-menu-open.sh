#!/bin/bash
# A close while the tray menu and one of its sub-menus are open (WM_CLOSE from another program,
# or a session end): the menus close, the settings are written and the program ends, rather than
# running on with its icon because the menu's own loop took the quit.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 49-close-while-menu-open

user=$(e2e_unix_path 'C:\Tools')
mkdir -p "$user/Sub"
echo inner >"$user/Sub/inner.txt"
e2e_settings_with 'System/Path=C:\Tools' SelFile/WebFile=0 >"$E2E_DIR/settings.expected"

open_menus() { e2e_probe windows all | awk -F'\t' '$3 == "visible" && $8 == "#32768"' | wc -l; }
menus_open() { test "$(open_menus)" -eq "$1"; }
icon_absent() { ! e2e_icon_docked; }

# Starts the program with a settings file of four keys (a save writes all 28), opens the menu and
# its first item Sub.
start_with_submenu_open() {
  printf '[System]\r\nPath=C:\\Tools\r\n[SelFile]\r\nAllFiles=1\r\nWebFile=0\r\nDiskFile=0\r\n' >"$E2E_INI"
  e2e_start_program || return 1
  e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; return 1; }
  e2e_open_menu || return 1
  e2e_probe menu-keys down right >/dev/null
  e2e_wait_until 50 menus_open 2 || { e2e_fail "the sub-menu did not open ($(open_menus) menus)"; return 1; }
}

# WM_CLOSE from outside.
start_with_submenu_open || e2e_end
e2e_expect "the close reaches the main window" e2e_probe close
e2e_expect "the program ends after a close while a sub-menu is open" e2e_wait_program_exit 15
e2e_expect "that close wrote the settings" e2e_settings_are "$E2E_INI" "$E2E_DIR/settings.expected"
e2e_program_running && { e2e_probe dismiss-menus >/dev/null || true; e2e_probe close >/dev/null || true; e2e_wait_program_exit 15 || true; }

# A session end. The first run's icon must have left the tray, or the click could find it.
e2e_wait_until 50 icon_absent || e2e_fail "the first run's icon stayed in the tray"
start_with_submenu_open || e2e_end
e2e_probe_background query-end-session
e2e_probe_result answer
e2e_expect "the session end query is answered yes (answer: ${answer:-none})" test "$answer" = 1
e2e_expect "the query wrote the settings" e2e_settings_are "$E2E_INI" "$E2E_DIR/settings.expected"
e2e_expect "the session end reaches the main window" e2e_probe end-session
e2e_expect "the program ends with the session while a sub-menu is open" e2e_wait_program_exit 15

e2e_end
