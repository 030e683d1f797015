#!/bin/bash
# Paths longer than MAX_PATH (260 characters): the program started from a folder that deep
# keeps its settings file beside it (written through a temporary file, none left behind); a
# program five folders down the user folder, its path over 300 characters, is listed in the
# sub-menus and starts when it is chosen.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 54-long-paths

# A folder name of 60 characters.
level() { printf "%s" "$1"; printf "x%.0s" $(seq $((60 - ${#1}))); }

deep='C:\Deep'
for name in Alpha Bravo Charlie Delta Echo; do deep="$deep\\$(level "$name")"; done
target=$(e2e_unix_path "$deep")
mkdir -p "$target"
cp "$E2E_BUILD/marker.exe" "$target/Deep marker.exe"
e2e_log "the deep program's path has $((${#deep} + 16)) characters"
settings='[System]\r\nPath=C:\\Deep\r\n[SelFile]\r\nAllFiles=1\r\nWebFile=0\r\nDiskFile=0\r\n'

home='C:\Home'
for name in Program Files Kanpyon Launcher Tray; do home="$home\\$(level "$name")"; done
e2e_move_program "$home"
e2e_log "the program's own path has $((${#home} + 12)) characters"
printf "$settings" >"$E2E_INI"
e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; e2e_end; }
e2e_probe close >/dev/null
e2e_expect "the program ends on close" e2e_wait_program_exit 15
e2e_expect "the settings file beside it is written" grep -q 'NonFile=' "$E2E_INI"
e2e_expect "and holds the user folder" grep -q 'Path=C:\\Deep' "$E2E_INI"
e2e_expect "no temporary file is left beside it" test -z "$(e2e_strangers)"

# The deep user folder, seen from the program in its usual short folder.
e2e_move_program 'C:\Kanpyon'
printf "$settings" >"$E2E_INI"
e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; e2e_end; }
# Each level holds one folder, the first item of its sub-menu; the program is the last level's.
# The wide cascades open over the top level and the tray, so the pointer rests at the screen's
# far corner, where it chooses nothing, and the keys come from inside Wine.
menus() { e2e_probe windows all | awk -F'\t' '$3 == "visible" && $8 == "#32768"' | wc -l; }
six_menus() { [[ $(menus) -eq 6 ]]; }
if e2e_open_menu; then
  xdotool mousemove 0 0
  e2e_probe menu-keys down right right right right right >/dev/null || e2e_fail "the probe could not press the keys"
  e2e_expect "the five folders open as five sub-menus, the last one holding the program" e2e_wait_for 10 six_menus
  e2e_measure_menu deep
  e2e_probe menu-keys return >/dev/null || e2e_fail "the probe could not choose the program"
  e2e_expect "the deep program starts" e2e_wait_file "$target/Deep marker.exe.ran"
  e2e_probe dismiss-menus >/dev/null || true
fi
e2e_end
