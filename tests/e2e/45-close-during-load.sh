#!/bin/bash
# Asked to close right after the start, while the icon loader still has thousands of icons to
# fetch, the program writes its settings and ends at once and cleanly: the loader waits for the
# fetch under way at most.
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

e2e_start_program || e2e_end
start=$(date +%s%N)
e2e_probe close >/dev/null || e2e_fail "the close could not be posted"
for _ in $(seq 100); do
  e2e_program_running || break
  sleep 0.05
done
took=$((($(date +%s%N) - start) / 1000000))
status=0
if e2e_program_running; then
  e2e_fail "the program still runs 5 s after the close"
else
  wait "$E2E_PROGRAM_PID" || status=$?
fi
e2e_log "ended $took ms after the close was posted, status $status"
e2e_expect "the program ended within 3 s of the close ($took ms)" test "$took" -lt 3000
e2e_expect "the program ended cleanly (status $status)" test "$status" -eq 0
e2e_expect "the close wrote the settings file" e2e_settings_are "$E2E_INI" "$E2E_DIR/settings.expected"

e2e_end
