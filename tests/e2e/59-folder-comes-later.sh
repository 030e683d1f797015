#!/bin/bash
# A user folder that is not there when Kanpyon starts (a USB stick not plugged in yet, a network
# drive that connects after log-on): its Path= survives a close, the menu shows nothing for it
# while it is missing, and once the folder is made while the program runs, the next opening
# notices it and builds, so a later opening lists its entries and one of them starts.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 59-folder-comes-later

user=$(e2e_unix_path 'C:\Later')
printf '[System]\r\nPath=C:\\Later\r\n[SelFile]\r\nAllFiles=1\r\nWebFile=0\r\nDiskFile=0\r\n' >"$E2E_INI"
expected=$E2E_DIR/expected.settings
e2e_settings_with 'System/Path=C:\Later' 'SelFile/WebFile=0' >"$expected"

# The lines of the menu's top level: the four fixed items and the folder's entries.
menu_lines() {
  e2e_open_menu || return 1
  e2e_measure_menu "$1"
  e2e_probe dismiss-menus >/dev/null
  e2e_wait_menus_closed || return 1
  e2e_menu_measure lines
}

e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; e2e_end; }
lines=$(menu_lines missing) || e2e_end
e2e_expect "nothing shows for the missing folder ($lines lines)" test "$lines" -eq 4
e2e_choose Up Return
e2e_expect "Kanpyon終了 ends the program" e2e_wait_program_exit 15
e2e_expect "the close kept Path=C:\\Later" e2e_settings_are "$E2E_INI" "$expected"

# The next start, and the folder made while it runs.
e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock after the second start"; e2e_end; }
lines=$(menu_lines still-missing) || e2e_end
e2e_expect "still nothing for the folder ($lines lines)" test "$lines" -eq 4
mkdir -p "$user"
cp "$E2E_BUILD/marker.exe" "$user/Later.exe"

# Each look opens the menu (its retry finds the folder) and closes it, which lets the build run.
lists_the_folder() { [[ $(menu_lines "look") -eq 5 ]]; }
e2e_expect "the folder's entry shows once it is there" e2e_wait_for 60 lists_the_folder
e2e_expect "its entry starts" e2e_choose_until_file "$user/Later.exe.ran" Down Return
e2e_choose Up Return
e2e_expect "Kanpyon終了 ends the program again" e2e_wait_program_exit 15
e2e_expect "Path=C:\\Later is still there" e2e_settings_are "$E2E_INI" "$expected"

e2e_end
