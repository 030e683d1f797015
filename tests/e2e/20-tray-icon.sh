#!/bin/bash
# The tray icon: it docks in the tray under id 1 with the tip "Kanpyon" (shown when the pointer
# rests on it), it stays without an error when "TaskbarCreated" is broadcast while the shell
# still holds it, it leaves the tray when the program ends, and the next start gets id 1 again.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 20-tray-icon
cp "$E2E_BUILD/trayprobe.exe" "$E2E_PROGRAM_DIR/"

lacks_icon() { ! e2e_holds_icon "$1"; }
tip_is_kanpyon() {
  # A console program's lines end in CR LF.
  e2e_trayprobe tips >"$E2E_DIR/tips.raw" || true
  tr -d '\r' <"$E2E_DIR/tips.raw" >"$E2E_DIR/tips.txt"
  e2e_log "tray tips: $(tr '\n' '|' <"$E2E_DIR/tips.txt")"
  grep -qx 'Kanpyon' "$E2E_DIR/tips.txt"
}
# A tooltip window of the shell shows near the icon while the pointer rests on it.
tooltip_shows() {
  local tries
  xdotool mousemove $((E2E_ICON_X - 2)) "$E2E_ICON_Y"
  xdotool mousemove "$E2E_ICON_X" "$E2E_ICON_Y"
  for tries in $(seq 20); do
    if e2e_probe windows all | awk -F'\t' '$3 == "visible" && $8 == "tooltips_class32" { found = 1 } END { exit !found }'; then
      e2e_wait_still 0 0 1024 768 || true
      e2e_screenshot "tooltip-$1" >/dev/null
      return 0
    fi
    sleep 0.25
  done
  return 1
}
icon_leaves() {
  local tries
  for tries in $(seq 30); do
    [[ -z $(e2e_tray_icon_position || true) ]] && return 0
    sleep 0.1
  done
  return 1
}

for start in first second; do
  e2e_start_program || e2e_end
  e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray ($start start)"; e2e_end; }
  e2e_log "icon at $E2E_ICON_X,$E2E_ICON_Y ($start start)"
  e2e_expect "the shell holds the icon under id 1 ($start start)" e2e_holds_icon 1
  e2e_expect "and under no other id ($start start)" lacks_icon 2
  e2e_expect "the icon's tip is Kanpyon ($start start)" tip_is_kanpyon
  e2e_expect "the tip shows under the pointer ($start start)" tooltip_shows "$start"
  if [[ $start == first ]]; then
    # The broadcast is sent: once it has come back, every window has handled it.
    e2e_trayprobe taskbar-created >/dev/null || e2e_fail "trayprobe could not broadcast TaskbarCreated"
    box=$(e2e_probe message-boxes | cut -f2- || true)
    e2e_expect "a TaskbarCreated broadcast shows no error (found: ${box:-none})" test -z "$box"
    [[ -z $box ]] || e2e_probe dismiss-message-box >/dev/null || true
    e2e_expect "the shell still holds the icon under id 1 after the broadcast" e2e_holds_icon 1
    e2e_expect "and the icon is still docked" e2e_icon_docked
  fi
  e2e_probe close >/dev/null
  e2e_expect "the program ends when its main window is closed ($start start)" e2e_wait_program_exit 15
  e2e_expect "the icon has left the tray ($start start)" icon_leaves
done

e2e_end
