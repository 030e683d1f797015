#!/bin/bash
# A user folder whose every level links twice to the next one, 20 levels deep (symbolic links
# made on the Unix side, which Wine lists as reparse points and resolves to their targets): 2^20
# ways to the last level, no loop. Each level is listed once, through its first link; the second
# is an item of its own. The menu opens, the first links lead down all 20 levels to the program at
# the bottom, which starts, and Kanpyon終了 ends the program.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 39-doubled-links

levels=20
tree=$(e2e_unix_path 'C:\Links')
for n in $(seq 0 $((levels - 1))); do
  mkdir -p "$tree/L$n"
  ln -s "../L$((n + 1))" "$tree/L$n/a"
  ln -s "../L$((n + 1))" "$tree/L$n/b"
done
mkdir -p "$tree/L$levels"
cp "$E2E_BUILD/marker.exe" "$tree/L$levels/End.exe"
printf '[System]\r\nPath=C:\\Links\\L0\r\n[SelFile]\r\nAllFiles=1\r\nWebFile=0\r\nDiskFile=0\r\n' >"$E2E_INI"

e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; e2e_end; }

# The top: a, b and the four fixed items.
e2e_open_menu || e2e_end
e2e_measure_menu top
e2e_probe dismiss-menus >/dev/null
e2e_wait_menus_closed || e2e_fail "the menu did not close"
e2e_expect "the top holds a, b and the fixed items ($(e2e_menu_measure lines) lines)" test "$(e2e_menu_measure lines)" -eq 6

# Down selects a; each Right opens the next level with its first item, a, selected; at the
# bottom the first item is End.exe.
rights=()
for _ in $(seq "$levels"); do rights+=(Right); done
e2e_expect "the first links lead down $levels levels to End.exe, which starts" \
  e2e_choose_until_file "$tree/L$levels/End.exe.ran" Down "${rights[@]}" Return

e2e_choose Up Return
e2e_expect "Kanpyon終了 ends the program within 10 s" e2e_wait_program_exit 10

e2e_end
