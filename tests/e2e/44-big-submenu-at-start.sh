#!/bin/bash
# Right after the start, while the build's icons are still on their way, a sub-menu of 1,000
# programs opens at once: it is drawn and reads its next key without waiting for the shell (as
# soon, give or take, as it opens again once every icon is there, timed in the same run), its
# items show their icons as they come without the menu closing, and the entry chosen in it is
# the one that starts.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 44-big-submenu-at-start

# A thousand copies of the marker (hard links: each is a file of its own to Wine), each leaving
# "<its path>.ran" when it runs.
user=$(e2e_unix_path 'C:\Big')
mkdir -p "$user/Programs"
for n in $(seq -w 0 999); do ln -f "$E2E_BUILD/marker.exe" "$user/Programs/Program $n.exe"; done
printf '[System]\r\nPath=C:\\Big\r\n[SelFile]\r\nAllFiles=1\r\nWebFile=0\r\nDiskFile=0\r\n' >"$E2E_INI"

e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; e2e_end; }
e2e_right_click_icon
e2e_wait_menu 10 || { e2e_fail "the menu did not open"; e2e_end; }

# Down selects Programs, Right opens it with its first entry selected.
opened=$(e2e_probe time-submenu 1) || { e2e_fail "the sub-menu did not open"; e2e_end; }
e2e_log "the sub-menu was drawn and ready $opened ms after Right"
# The sub-menu lies above the top level, so it is the first menu window listed.
e2e_wait_menu 5 || { e2e_fail "the sub-menu is not among the windows"; e2e_end; }
submenu=$(e2e_probe windows all | awk -F'\t' '$3 == "visible" && $8 == "#32768" { print $1; exit }')

# A level wider than the screen is shown as one column that scrolls; one that fits has columns,
# the first ending at its first bar: a line of ink from top to bottom (or the frame).
first_column_width() {
  python3 - "$1" "$E2E_MENU_X" "$E2E_MENU_Y" "$((1024 - E2E_MENU_X))" "$E2E_MENU_H" <<'PY'
import subprocess, sys
shot, x, y, w, h = sys.argv[1], *map(int, sys.argv[2:])
raw = subprocess.run(["convert", shot, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-colorspace", "gray", "-depth", "8",
                      "gray:-"], check=True, capture_output=True).stdout
rows = [raw[r * w:(r + 1) * w] for r in range(4, h - 4)]
background = max(set(rows[len(rows) // 2]), key=rows[len(rows) // 2].count)
for column in range(8, w):
    if sum(abs(row[column] - background) > 25 for row in rows) > 0.9 * len(rows):
        print(column)
        break
PY
}

# The rows of the first column show their icons once the icons have come, the menu still open:
# all but the scroll arrows and an item cut at the edge (a menu without them shows one at most,
# the selected entry, whose row the highlight fills).
all_icons() {
  local shot width
  shot=$(e2e_screenshot submenu)
  width=$(first_column_width "$shot")
  [[ -n $width ]] || return 1
  python3 "$E2E_ROOT/tests/e2e/menu_shot.py" "$shot" "$E2E_MENU_X" "$E2E_MENU_Y" "$width" "$E2E_MENU_H" \
    >"$E2E_DIR/menu-measures.txt"
  e2e_log "first column: $(tr '\n' ' ' <"$E2E_DIR/menu-measures.txt")"
  [[ $(e2e_menu_measure lines) -ge 30 && $(e2e_menu_measure imaged) -ge $(($(e2e_menu_measure lines) - 3)) ]]
}
e2e_expect "the first column's icons came while the menu stayed open" e2e_wait_until 20 all_icons
e2e_expect "it is the same sub-menu that opened" \
  test "$(e2e_probe windows all | awk -F'\t' '$3 == "visible" && $8 == "#32768" { print $1; exit }')" = "$submenu"

# The keys go to the menu itself: the pointer stays off the sub-menu, which covers most of the
# screen.
e2e_probe menu-keys down down down down return >/dev/null || e2e_fail "the keys did not reach the menu"
ran=$user/Programs/Program\ 004.exe.ran
e2e_expect "the fifth entry, Program 004.exe, started" e2e_wait_file "$ran"
e2e_answers || e2e_fail "the program does not read its messages"
e2e_expect "no other entry started" test "$(find "$user" -name '*.ran' | wc -l)" -eq 1
e2e_expect "the program still runs" e2e_program_running

# The same sub-menu opened again, every icon in: what opening it costs on this machine now. One
# that waited for the shell at first would have taken seconds more (a thousand icons at a few
# milliseconds each); load slows both openings alike.
again=0
for round in 1 2; do
  e2e_open_menu || e2e_end
  reopened=$(e2e_probe time-submenu 1) || { e2e_fail "the sub-menu did not open again"; e2e_end; }
  e2e_probe dismiss-menus >/dev/null || true
  e2e_log "opened again with its icons: ready $reopened ms after Right"
  again=$(awk -v a="$again" -v b="$reopened" 'BEGIN { print (b > a ? b : a) }')
done
e2e_expect "at first the sub-menu was ready about as soon as with its icons ($opened ms, $again ms again)" \
  awk -v first="$opened" -v again="$again" 'BEGIN { exit !(first <= 4 * again + 1000) }'

e2e_end
