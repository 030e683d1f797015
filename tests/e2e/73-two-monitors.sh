#!/bin/bash
# Two monitors of different sizes, 1280 x 1024 (primary, with the tray) and 800 x 600 beside it:
# the tray click's menu of 60 entries fits the large monitor in two columns; the hotkey pressed
# in a window on the small monitor opens the same menu there, refitted to three shorter
# columns, wholly inside the small monitor.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/monitors-lib.sh"

monitors_available || { echo "SKIP 73-two-monitors: Xorg's dummy driver or xrandr is missing"; exit 77; }
E2E_MONITORS="1280x1024 800x600"
e2e_begin 73-two-monitors
user=$(e2e_unix_path 'C:\Launch')
mkdir -p "$user"
for i in $(seq 1000 1059); do : >"$user/f$i.txt"; done
printf '[System]\r\nPath=C:\\Launch\r\nHotKey=Ctrl+Alt+K\r\n[SelFile]\r\nWebFile=0\r\n' >"$E2E_INI"

e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; e2e_end; }
e2e_probe monitors >"$E2E_DIR/wine-monitors.txt" || true
e2e_log "Wine's monitors: $(tr '\t\n' ' ;' <"$E2E_DIR/wine-monitors.txt")"
e2e_expect "Wine sees both monitors" grep -q $'^1280\t0\t2080\t600\t' "$E2E_DIR/wine-monitors.txt"

# The tray is at the bottom right of the large monitor.
e2e_open_menu || e2e_end
read -r tray_x tray_y tray_w tray_h <<<"$E2E_MENU_X $E2E_MENU_Y $E2E_MENU_W $E2E_MENU_H"
e2e_log "tray menu at $tray_x,$tray_y ${tray_w}x$tray_h"
e2e_expect "the tray click's menu lies within the large monitor" monitors_inside "$tray_x" "$tray_y" "$tray_w" "$tray_h" 0 0 1280 1024
e2e_menu_keys Escape
e2e_wait_until 25 bash -c "! e2e_probe windows all 2>/dev/null | grep -q '#32768'" 2>/dev/null || true
e2e_probe dismiss-menus >/dev/null || true

# Another program's window on the small monitor has the focus.
wine notepad </dev/null >"$E2E_DIR/notepad.stdout" 2>"$E2E_DIR/notepad.stderr" &
notepad=''
for _ in $(seq 50); do
  notepad=$(e2e_probe windows all | awk -F'\t' '$3 == "visible" && $8 == "Notepad" { print $1; exit }' || true)
  [[ -n $notepad ]] && break
  sleep 0.2
done
[[ -n $notepad ]] || { e2e_fail "Notepad's window did not appear"; e2e_end; }
e2e_probe move-window "$notepad" 1300 20 400 200 >/dev/null || e2e_fail "Notepad could not be moved"
placed=''
for _ in $(seq 25); do
  placed=$(e2e_probe windows all | awk -F'\t' -v h="$notepad" '$1 == h && $4 >= 1280 { print $4, $5, $6, $7 }' || true)
  [[ -n $placed ]] && break
  sleep 0.2
done
[[ -n $placed ]] || { e2e_fail "Notepad did not reach the small monitor"; e2e_end; }
read -r nx ny nw nh <<<"$placed"
pointer_x=$((nx + nw / 2)) pointer_y=$((ny + nh / 2))
xdotool mousemove "$pointer_x" "$pointer_y" click 1
e2e_wait_foreground Notepad || e2e_fail "Notepad did not take the focus"
xdotool key ctrl+alt+k
e2e_expect "the hotkey opens the menu" e2e_wait_menu 10
e2e_log "hotkey menu at $E2E_MENU_X,$E2E_MENU_Y ${E2E_MENU_W}x$E2E_MENU_H, pointer at $pointer_x,$pointer_y"
e2e_expect "the menu lies wholly within the small monitor" \
  monitors_inside "$E2E_MENU_X" "$E2E_MENU_Y" "$E2E_MENU_W" "$E2E_MENU_H" 1280 0 2080 600
# Wine cuts a menu taller than its monitor to the monitor's height and scrolls it: a menu that
# fits is shorter.
e2e_expect "it is not cut to the monitor's height" test "$E2E_MENU_H" -lt 600
e2e_expect "its columns are refitted: shorter than the large monitor's menu" test "$E2E_MENU_H" -lt "$tray_h"
e2e_expect "and wider, with a column more" test "$E2E_MENU_W" -gt "$((tray_w * 4 / 3))"
e2e_screenshot two-monitors >/dev/null
e2e_menu_keys Escape

e2e_probe close >/dev/null
e2e_expect "the program ends on close" e2e_wait_program_exit 15
e2e_end
