#!/bin/bash
# Paths longer than MAX_PATH (260 characters): the program started from a folder that deep
# keeps its settings file beside it (written through a temporary file, none left behind); a
# program five folders down the user folder, its path over 300 characters, is listed in the
# sub-menus and started (Wine's shell, like Windows', takes no longer path: it gets the short
# form).
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 46-long-paths

# A folder name of 60 characters.
level() { printf "%s" "$1"; printf 'x%.0s' $(seq $((60 - ${#1}))); }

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

# Wine 8 itself crashes when a process whose own path is that long has started another one, so
# the launch is made from a program in a short folder.
e2e_move_program 'C:\Kanpyon'
printf "$settings" >"$E2E_INI"
e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; e2e_end; }
# Each level holds one folder, the first item of its sub-menu; the program is the last level's.
# Started by its short path, the marker names its trace after that name.
traced() { compgen -G "$target/*.ran" >/dev/null; }
if e2e_open_menu; then
  e2e_menu_keys Down Right Right Right Right Right Return
  e2e_expect "the program five folders down starts from the menu" e2e_wait_until 50 traced
  e2e_log "its trace: $(cd "$target" && ls -- *.ran 2>/dev/null || true)"
fi
e2e_end
