#!/bin/bash
# Any program on the desktop can post messages to Kanpyon's windows. Thousands of random ones
# (numbers from WM_USER to WM_APP + 0x3FFF with random parameters, to every window of the
# program, the message-only ones included, and made-up shell notifications to the notification
# window), then thousands of the system's own below WM_USER (mouse input and the requests to end
# left out), leave it running; it then closes as ever and writes its settings.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 48-message-fuzz

user=$(e2e_unix_path 'C:\Tools')
mkdir -p "$user/Sub"
for n in 1 2 3; do cp "$E2E_BUILD/marker.exe" "$user/Program $n.exe"; done
echo note >"$user/Sub/note.txt"
printf '[System]\r\nPath=C:\\Tools\r\n[SelFile]\r\nAllFiles=1\r\nWebFile=0\r\nDiskFile=0\r\n' >"$E2E_INI"
e2e_settings_with 'System/Path=C:\Tools' SelFile/WebFile=0 >"$E2E_DIR/settings.expected"

e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; e2e_end; }

seed=${E2E_FUZZ_SEED:-$(date +%s)}
sent=$(e2e_probe fuzz "$seed" 10 300 || true)
e2e_log "fuzz: ${sent:-the probe failed}"
e2e_expect "the program handled every round of messages (seed $seed)" test -n "$sent"
sent=$(e2e_probe fuzz-system "$seed" 10 300 || true)
e2e_log "system messages: ${sent:-the probe failed}"
e2e_expect "the program handled every round of system messages, leaving no menu open (seed $seed)" test -n "$sent"
e2e_expect "the program runs on after the messages" e2e_program_running
e2e_probe dismiss-menus >/dev/null || true
e2e_expect "the close reaches the main window" e2e_probe close
e2e_expect "the program ends after the close" e2e_wait_program_exit 30
e2e_expect "the close wrote the settings" e2e_settings_are "$E2E_INI" "$E2E_DIR/settings.expected"
no_runs=$(find "$user" -name '*.ran' | wc -l)
e2e_expect "no program was started by the messages (found $no_runs)" test "$no_runs" -eq 0

e2e_end
