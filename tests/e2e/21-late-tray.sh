#!/bin/bash
# A tray that comes late, as at log-on: started before the tray (trayer) runs and while the
# notification area refuses icons, the program runs on without a box, and its icon docks once
# the area takes it; a TaskbarCreated broadcast then changes nothing and the menu works. When the
# area refuses for good, "タスクトレイに登録できません" shows after a minute and the program ends
# without writing its settings (a user folder on a drive not there yet would be dropped).
#
# Wine's own notification area never refuses (without a tray it shows the icons in a window of
# its own), so trayprobe stands in for one that is not ready: a window of the shell's tray class,
# found before Explorer's, that refuses every icon for as long as it is told.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/dialog-lib.sh"

e2e_begin 21-late-tray no-tray
cp "$E2E_BUILD/trayprobe.exe" "$E2E_PROGRAM_DIR/"
expected_box="Kanpyon"$'\t'"タスクトレイに登録できません"

# A notification area that refuses icons for $1 seconds, then is gone.
refuse_for() {
  local out=$E2E_DIR/refuser.$1
  wine 'C:\Kanpyon\trayprobe.exe' refuse "$1" </dev/null >"$out.stdout" 2>"$out.stderr" &
  REFUSER_PID=$!
  e2e_require "the refusing notification area stands first (for $1 s)" e2e_wait_until 50 grep -q '^refusing' "$out.stdout"
}

icon_absent() { ! e2e_icon_docked; }
no_box_within() {
  local box
  box=$(e2e_wait_message_box "$1" || true)
  [[ -z $box ]] || { e2e_log "a box: $box"; return 1; }
}

# ---- The area comes late, with the tray started after the program ----
refuse_for 8
e2e_start_program || e2e_end
e2e_expect "no box while the area refuses" no_box_within 3
e2e_expect "the program runs on" e2e_program_running
e2e_start_tray
sleep 1
e2e_expect "no icon docks while the area refuses" icon_absent
wait "$REFUSER_PID" || true
e2e_require "the icon docks once the area takes it" e2e_wait_tray_icon 10
e2e_log "icon at $E2E_ICON_X,$E2E_ICON_Y"
e2e_expect "the shell holds the icon under id 1" e2e_holds_icon 1
e2e_trayprobe taskbar-created >/dev/null || e2e_fail "trayprobe could not broadcast TaskbarCreated"
e2e_expect "a TaskbarCreated broadcast afterwards shows no box" no_box_within 2
e2e_expect "and the icon stays docked" e2e_icon_docked
e2e_right_click_icon
e2e_expect "a right click opens the menu" e2e_wait_menu 10
e2e_screenshot menu-after-late-tray >/dev/null
e2e_menu_keys Escape
sleep 1
e2e_probe close >/dev/null || true
e2e_expect "the program ends on close" e2e_wait_program_exit 15
e2e_expect "the close wrote the settings" test -f "$E2E_INI"

# ---- The area never comes ----
printf '[System]\r\nPath=C:\\Later\r\n[SelFile]\r\nAllFiles=1\r\n' >"$E2E_INI"
cp -p "$E2E_INI" "$E2E_DIR/settings.before"
refuse_for 80
e2e_start_program || e2e_end
started=$SECONDS
e2e_expect "half a minute on, still no box" no_box_within 30
e2e_expect "and the program runs on" e2e_program_running
box=$(e2e_wait_message_box 45 || true)
waited=$((SECONDS - started))
e2e_screenshot gave-up >/dev/null
e2e_expect "the refusal shows once the wait is over (found: ${box:-none})" test "$box" = "$expected_box"
e2e_expect "after about a minute (${waited} s)" test "$waited" -ge 55 -a "$waited" -le 75
e2e_probe dismiss-message-box >/dev/null || true
e2e_expect "the program ends after the box" e2e_wait_program_exit 15
e2e_expect "the settings file is untouched, its user folder kept" cmp -s "$E2E_INI" "$E2E_DIR/settings.before"

e2e_end
