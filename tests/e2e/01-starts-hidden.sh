#!/bin/bash
# Kanpyon.exe starts with nothing of its own visible on the screen and keeps running.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 01-starts-hidden
e2e_start_program || e2e_end
# Start-up has run to its end once the icon is docked: anything it would show is there by then.
e2e_wait_tray_icon 15 || e2e_fail "the icon did not dock in the tray"

e2e_expect "the program is still running" e2e_program_running
visible=$(e2e_probe windows)
e2e_expect "the program has no visible window (found: ${visible:-none})" test -z "$visible"
main_window_hidden() {
  e2e_probe windows all >"$E2E_DIR/windows.txt"
  awk -F'\t' '$8 == "KanpyonMainWindow" && $3 == "hidden" && $9 == "Kanpyon" { found = 1 } END { exit !found }' \
    "$E2E_DIR/windows.txt"
}
e2e_expect "the main window exists, hidden, titled Kanpyon" main_window_hidden
# Nothing drawn above the tray panel (the bottom 32 rows): the screen stays black there.
shot=$(e2e_screenshot screen)
brightest=$(convert "$shot" -crop 1024x736+0+0 +repage -format '%[fx:maxima]' info:)
e2e_expect "nothing is drawn on the screen outside the tray (brightest: $brightest)" test "$brightest" = 0

e2e_end
