# shellcheck shell=bash
# A notification area that is not ready, for the late-tray scenarios; sourced after e2e_begin,
# with trayprobe.exe beside the program.

TRAY_AREA_READY=$E2E_DIR/area-ready
TRAY_REFUSER_OUT=$E2E_DIR/refuser.stdout

# A notification area that refuses every icon until area_ready; returns once it stands first.
refuse_until_told() {
  rm -f "$TRAY_AREA_READY"
  wine 'C:\Kanpyon\trayprobe.exe' refuse 'Z:'"${TRAY_AREA_READY//\//\\}" </dev/null >"$TRAY_REFUSER_OUT" \
    2>"$E2E_DIR/refuser.stderr" &
  TRAY_REFUSER_PID=$!
  e2e_require "the refusing notification area stands first" e2e_wait_until 50 grep -q '^refusing' "$TRAY_REFUSER_OUT"
}

# The refusing area goes, and the shell's own takes icons again.
area_ready() {
  touch "$TRAY_AREA_READY"
  wait "$TRAY_REFUSER_PID" || true
}

# How many icons the area has refused so far.
refusals() { grep -c '^refused' "$TRAY_REFUSER_OUT" || true; }
refused_at_least() { (($(refusals) >= $1)); }

icon_absent() { ! e2e_icon_docked; }
