#!/bin/bash
# Asked to close right after the start, while the icon loader still has thousands of icons to
# fetch, the program writes its settings and ends at once and cleanly: the loader waits for the
# fetch under way at most, so the close takes about as long as one with no icons to fetch, timed
# in the same run.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 45-close-during-load

user=$(e2e_unix_path 'C:\Many')
for folder in A B C; do
  mkdir -p "$user/$folder"
  for n in $(seq -w 0 999); do ln -f "$E2E_BUILD/marker.exe" "$user/$folder/Program $n.exe"; done
done
printf '[System]\r\nPath=C:\\Many\r\n[SelFile]\r\nAllFiles=1\r\nWebFile=0\r\nDiskFile=0\r\n' >"$E2E_INI"
e2e_settings_with 'System/Path=C:\Many' SelFile/WebFile=0 >"$E2E_DIR/settings.expected"

# Starts the program, closes it at once and sets TOOK to the milliseconds until it ended and
# STATUS to its exit code.
close_at_once() {
  e2e_start_program || e2e_end
  local start
  start=$(e2e_now_ms)
  e2e_probe close >/dev/null || e2e_fail "the close could not be posted"
  for _ in $(seq 1200); do
    e2e_program_running || break
    sleep 0.05
  done
  e2e_program_running && { e2e_fail "the program still runs a minute after the close"; e2e_end; }
  TOOK=$(($(e2e_now_ms) - start))
  STATUS=0
  wait "$E2E_PROGRAM_PID" || STATUS=$?
}

close_at_once
loading=$TOOK
e2e_log "ended $loading ms after the close was posted, status $STATUS"
e2e_expect "the program ended cleanly (status $STATUS)" test "$STATUS" -eq 0
e2e_expect "the close wrote the settings file" e2e_settings_are "$E2E_INI" "$E2E_DIR/settings.expected"

# The same start and close with an empty user folder: what a close costs on this machine now.
# One that waited for the loader would have taken seconds more (thousands of icons at a few
# milliseconds each); load slows both closes alike.
mkdir -p "$(e2e_unix_path 'C:\Empty')"
printf '[System]\r\nPath=C:\\Empty\r\n[SelFile]\r\nAllFiles=1\r\nWebFile=0\r\nDiskFile=0\r\n' >"$E2E_INI"
close_at_once
e2e_log "with nothing to fetch: ended $TOOK ms after the close was posted"
e2e_expect "the close during the load took about as long as one with nothing to fetch ($loading ms, $TOOK ms)" \
  test "$loading" -le $((4 * TOOK + 1000))

e2e_end
