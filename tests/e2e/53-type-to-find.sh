#!/bin/bash
# Type-to-find in the open menu: "ta" typed with no input method selects one of the entries it
# starts, table.exe or たまご.exe, never さくら.exe; after the pause of a second "ta" again selects
# the other, and Return starts the one selected. A character outside the Basic Multilingual
# Plane, which reaches the menu as two halves (a surrogate pair), finds its entry too: 😀 selects
# 😀smile.exe, not 😁grin.exe, whose first half is the same, and Return starts it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 53-type-to-find

user=$(e2e_unix_path 'C:\U')
mkdir -p "$user"
for name in さくら table たまご 😀smile 😁grin; do cp "$E2E_BUILD/marker.exe" "$user/$name.exe"; done
printf '[System]\r\nPath=C:\\U\r\n[SelFile]\r\nAllFiles=1\r\nWebFile=0\r\nDiskFile=0\r\n' >"$E2E_INI"

e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the tray icon did not appear"; e2e_end; }

# The row of the highlighted item of the open menu, counted from its top (0 for the first), as
# the screen shows it: the run of the highlight colour down a column inside the menu's frame.
# Prints nothing while no item is highlighted.
highlighted_row() {
  local shot=$E2E_DIR/highlight.png
  import -window root "$shot"
  python3 - "$shot" "$E2E_MENU_X" "$E2E_MENU_Y" "$E2E_MENU_H" "$(e2e_probe highlight-colour)" <<'PY'
import subprocess, sys
shot, x, top, height, colour = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
want = tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))
column = subprocess.run(["convert", shot, "-crop", f"1x{height}+{x + 4}+{top}", "+repage", "-depth", "8", "rgb:-"],
                        capture_output=True, check=True).stdout
rows = [y for y in range(height) if tuple(column[3 * y:3 * y + 3]) == want]
if rows:
    first, last = rows[0], rows[-1]
    band = last - first + 1
    print((first - 1) // band)
PY
}
row_is() { [[ $(highlighted_row) == "$1" ]]; }
row_is_one_of() {
  local row
  row=$(highlighted_row)
  for wanted in "$@"; do [[ $row == "$wanted" ]] && return 0; done
  return 1
}

# The level: table.exe (row 0), さくら.exe (1), たまご.exe (2), 😀smile.exe (3), 😁grin.exe (4),
# sorted by their bytes (a name code page 932 cannot write keeps the rest in escapes, after them).
entry_of_row() { case $1 in 0) echo table ;; 1) echo さくら ;; 2) echo たまご ;; 3) echo 😀smile ;; 4) echo 😁grin ;; esac; }

e2e_open_menu || e2e_end
e2e_menu_keys t a
e2e_expect "\"ta\" selected table.exe or たまご.exe" e2e_wait_until 25 row_is_one_of 0 2
first=$(highlighted_row)
e2e_log "first \"ta\": row ${first:-none}"
# The second "ta" must come after the text has lapsed: a second is the rule.
sleep 1.2
# The pointer stays where it rests on the frame: moving it there again takes the selection away.
xdotool key --delay 100 t a
other=$((first == 0 ? 2 : 0))
e2e_expect "after a pause \"ta\" selected the other one (row $other)" e2e_wait_until 25 row_is "$other"
e2e_expect "さくら.exe was never selected" test "$(highlighted_row)" != 1
xdotool key Return
chosen=$(entry_of_row "$other")
e2e_expect "Return started $chosen.exe" e2e_wait_file "$user/$chosen.exe.ran"
e2e_expect "nothing else started" test ! -e "$user/$(entry_of_row "$first").exe.ran" -a ! -e "$user/さくら.exe.ran"

e2e_wait_menus_closed || true
e2e_open_menu || e2e_end
xdotool mousemove $((E2E_MENU_X + 1)) $((E2E_MENU_Y + 1))
xdotool type --delay 100 '😀'
e2e_expect "😀 selected 😀smile.exe (row 3)" e2e_wait_until 25 row_is 3
e2e_log "after 😀: row $(highlighted_row)"
xdotool key Return
e2e_expect "Return started 😀smile.exe" e2e_wait_file "$user/😀smile.exe.ran"
e2e_expect "😁grin.exe did not start" test ! -e "$user/😁grin.exe.ran"

e2e_end
