#!/bin/bash
# One running copy per settings file: a second start of the same program ends by itself, adds
# no icon and writes nothing, and the running copy shows its menu instead. A copy in another
# folder, with its own settings file, runs beside it; a start right after an exit runs.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 27-one-copy

# Kanpyon's icons docked in the tray.
docked_icons() {
  xwininfo -root -tree 2>/dev/null | awk '
    function indent(line) { match(line, /^ */); return RLENGTH }
    /\("panel" "trayer"\)/ { inside = 1; depth = indent($0); next }
    inside && /^ *0x/ && indent($0) <= depth { inside = 0 }
    inside && /\("explorer\.exe"/ { n++ }
    END { print n + 0 }'
}
main_windows() { e2e_probe windows all | awk -F'\t' '$8 == "KanpyonMainWindow"' | wc -l; }
main_windows_are() { test "$(main_windows)" -eq "$1"; }
docked_icons_are() { test "$(docked_icons)" -eq "$1"; }
menu_closed() { ! e2e_probe windows all | awk -F'\t' '$3 == "visible" && $8 == "#32768" { found = 1 } END { exit !found }'; }

e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; e2e_end; }
e2e_expect "no menu before the second start" menu_closed

# The second start, with the pointer where the user double-clicked the program.
xdotool mousemove 400 300
wine "$E2E_PROGRAM_WIN" </dev/null >"$E2E_DIR/second.stdout" 2>"$E2E_DIR/second.stderr" &
second=$!
ended=no
for _ in $(seq 150); do
  kill -0 "$second" 2>/dev/null || { ended=yes; break; }
  sleep 0.1
done
second_status=0
if [[ $ended == yes ]]; then wait "$second" || second_status=$?; fi
e2e_expect "the second start ends by itself" test "$ended" = yes
e2e_expect "the second start ends with exit code 0 (found $second_status)" test "$second_status" -eq 0
e2e_expect "the running copy shows its menu" e2e_wait_menu 10
e2e_expect "one main window runs (found $(main_windows))" main_windows_are 1
e2e_expect "one icon is in the tray (found $(docked_icons))" docked_icons_are 1
e2e_expect "the second start wrote no settings file" test ! -e "$E2E_INI"
e2e_probe dismiss-menus >/dev/null || true
e2e_expect "the menu closes" e2e_wait_until 25 menu_closed

# A copy in another folder keeps its own settings file and runs beside the first.
other=$(e2e_unix_path 'C:\Zweit')
mkdir -p "$other"
cp "$E2E_PROGRAM_DIR/Kanpyon.exe" "$other/"
wine 'C:\Zweit\Kanpyon.exe' </dev/null >"$E2E_DIR/other.stdout" 2>"$E2E_DIR/other.stderr" &
other_pid=$!
e2e_expect "the copy in another folder runs beside the first" e2e_wait_until 75 main_windows_are 2
e2e_expect "both icons are in the tray" e2e_wait_until 75 docked_icons_are 2

# Both close and write their own files (the probe closes the first main window it finds); then
# a start right after the exit runs.
e2e_expect "a close request is taken" e2e_probe close
e2e_expect "one copy ends" e2e_wait_until 75 main_windows_are 1
e2e_expect "the other close request is taken" e2e_probe close
e2e_expect "the first copy ends" e2e_wait_program_exit 15
e2e_expect "the other copy ends" e2e_wait_until 75 bash -c "! kill -0 $other_pid 2>/dev/null"
e2e_expect "the first copy wrote its settings file" test -f "$E2E_INI"
e2e_expect "the other copy wrote its own settings file" test -f "$other/Kanpyon.INI"

e2e_start_program || e2e_end
e2e_expect "a start after the exit docks its icon" e2e_wait_tray_icon 15
e2e_expect "and runs on" e2e_program_running

e2e_end
