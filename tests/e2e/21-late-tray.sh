#!/bin/bash
# A tray that comes late, as at log-on: started before the tray (trayer) runs and while the
# notification area refuses icons, the program runs on without a box, tries again, and its icon
# docks once the area takes it; a TaskbarCreated broadcast then changes nothing and the menu
# works. (An area that never comes: 22-tray-never-comes.)
#
# Wine's own notification area never refuses (without a tray it shows the icons in a window of
# its own), so trayprobe stands in for one that is not ready: a window of the shell's tray class,
# found before Explorer's, that refuses every icon until it is told to go.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 21-late-tray no-tray
cp "$E2E_BUILD/trayprobe.exe" "$E2E_PROGRAM_DIR/"
source "$(dirname "$0")/tray-lib.sh"

refuse_until_told
e2e_start_program || e2e_end
# Start-up has run: its add of the icon was refused.
e2e_expect "the area refused the icon at the start" e2e_wait_until 50 refused_at_least 1
e2e_expect "no box while the area refuses" e2e_no_message_box
e2e_expect "the program runs on" e2e_program_running
e2e_start_tray
# A retry after the tray came, refused as well.
tried=$(refusals)
e2e_expect "the program tries again while the area refuses" e2e_wait_until 75 refused_at_least $((tried + 1))
e2e_expect "no icon docks while the area refuses" icon_absent
e2e_expect "still no box" e2e_no_message_box
area_ready
e2e_require "the icon docks once the area takes it" e2e_wait_tray_icon 15
e2e_log "icon at $E2E_ICON_X,$E2E_ICON_Y"
e2e_expect "the shell holds the icon under id 1" e2e_holds_icon 1
# The broadcast is sent: once it has come back, every window has handled it.
e2e_trayprobe taskbar-created >/dev/null || e2e_fail "trayprobe could not broadcast TaskbarCreated"
e2e_expect "a TaskbarCreated broadcast afterwards shows no box" e2e_no_message_box
e2e_expect "and the icon stays docked" e2e_icon_docked
e2e_right_click_icon
e2e_expect "a right click opens the menu" e2e_wait_menu 10
e2e_screenshot menu-after-late-tray >/dev/null
e2e_menu_keys Escape
e2e_wait_menus_closed || e2e_fail "the menu did not close"
e2e_probe close >/dev/null || true
e2e_expect "the program ends on close" e2e_wait_program_exit 15
e2e_expect "the close wrote the settings" test -f "$E2E_INI"

e2e_end
