#!/bin/bash
# Two folders that used to defeat the scan, in the real program under Wine: a user folder named
# 機能, whose last byte in code page 932 (8B 40 94 5C) is a backslash byte, lists its entries;
# and a symbolic link back to an ancestor (made on the Unix side, which Wine shows as a reparse
# point) is listed as an item that does not open again as a sub-menu.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 41-folder-loop

user=$E2E_DRIVE_C/機能
mkdir -p "$user/Sub"
cp "$E2E_BUILD/marker.exe" "$user/Run.exe"
echo inner >"$user/Sub/inner.txt"
ln -s .. "$user/Sub/Up"
# Path=C:\機能 in code page 932.
printf '[System]\r\nPath=C:\\\x8b\x40\x94\x5c\r\n[SelFile]\r\nAllFiles=1\r\nWebFile=0\r\nDiskFile=0\r\n' >"$E2E_INI"

open_menus() { e2e_probe windows all | awk -F'\t' '$3 == "visible" && $8 == "#32768"' | wc -l; }
menus_open() { test "$(open_menus)" -eq "$1"; }

e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; e2e_end; }

# The menu's top: Sub, Run.exe.
e2e_open_menu || e2e_end
e2e_menu_keys Down Down Return
e2e_expect "the folder 機能 lists its entries: its second item Run.exe ran" e2e_wait_file "$user/Run.exe.ran"

# Right opens Sub with its first item, Up, selected; a second Right would open a third menu were
# the link followed again. The keys go in one go: moving the pointer onto the menu between them
# would select the item under it.
e2e_open_menu || e2e_end
e2e_menu_keys Down Right
e2e_expect "Sub opens as a sub-menu ($(open_menus) menus open)" e2e_wait_until 50 menus_open 2
e2e_menu_keys Escape Escape Escape
e2e_wait_until 50 menus_open 0 || e2e_fail "the menus did not close"
e2e_open_menu || e2e_end
# The probe's keys go to the menu in front and return once it has handled them, so the count
# after the second Right is the one it left.
e2e_probe menu-keys down right >/dev/null || e2e_fail "the keys did not reach the menu"
e2e_wait_until 50 menus_open 2 || e2e_fail "Sub did not open"
e2e_probe menu-keys right >/dev/null || e2e_fail "the second Right did not reach Sub"
shot=$(e2e_screenshot sub-menu)
e2e_log "screenshot: $shot"
e2e_expect "the link back to 機能 does not open as a sub-menu ($(open_menus) menus open)" test "$(open_menus)" -eq 2
e2e_menu_keys Escape Escape Escape
e2e_wait_until 50 menus_open 0 || e2e_fail "the menus did not close"
e2e_expect "Kanpyon runs on" e2e_program_running

e2e_end
