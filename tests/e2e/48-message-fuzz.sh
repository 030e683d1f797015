#!/bin/bash
# Any program on the desktop can post messages to Kanpyon's windows. Thousands of random ones
# (numbers from WM_USER to WM_APP + 0x3FFF with random parameters, to every window of the
# program, the message-only ones included, and made-up shell notifications to the notification
# window), then, to the program started anew, thousands of the system's own below WM_USER (mouse
# input and the requests to end left out), leave it running; each time it then closes as ever
# and writes its settings. The probe's stderr (probe.N.fuzz.stderr, probe.N.fuzz-system.stderr)
# lists every message it sent: "probe replay" posts them again.
#
# The two kinds go to two runs of the program. A round ends once the program reads its messages
# again, which a sent message shows but not whether the posted ones are all handled: a made-up
# right press still queued opens the menu later. Under Wine a malformed WM_DDE_EXECUTE, one of the
# system's numbers, that comes while any menu is open keeps that menu's loop from ever reading on
# (Wine peeks it, cannot unpack it and peeks it again), and no close ends the program then (57).
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 48-message-fuzz

user=$(e2e_unix_path 'C:\Tools')
mkdir -p "$user/Sub"
for n in 1 2 3; do cp "$E2E_BUILD/marker.exe" "$user/Program $n.exe"; done
echo note >"$user/Sub/note.txt"
printf '[System]\r\nPath=C:\\Tools\r\n[SelFile]\r\nAllFiles=1\r\nWebFile=0\r\nDiskFile=0\r\n' >"$E2E_INI"
e2e_settings_with 'System/Path=C:\Tools' SelFile/WebFile=0 >"$E2E_DIR/settings.expected"

seed=${E2E_FUZZ_SEED:-$(date +%s)}

# Starts the program and waits for its icon; false when either does not come.
start() {
  e2e_start_program || return 1
  e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; return 1; }
}

# After the messages of a run: the program runs on, a close ends it and writes the settings
# (otherwise the threads' backtraces go to threads-NAME.txt). False when it still runs.
close_after() {  # close_after NAME WHAT
  e2e_expect "the program runs on after the $2" e2e_program_running
  e2e_probe dismiss-menus >/dev/null || true
  e2e_expect "the close reaches the main window after the $2" e2e_probe close
  e2e_expect "the program ends after the close after the $2" e2e_wait_program_exit 30
  if e2e_program_running; then
    e2e_save_backtraces "threads-$1"
    return 1
  fi
  e2e_expect "the close wrote the settings after the $2" e2e_settings_are "$E2E_INI" "$E2E_DIR/settings.expected"
}

start || e2e_end
sent=$(e2e_probe fuzz "$seed" 10 300 || true)
e2e_log "fuzz: ${sent:-the probe failed: $(e2e_probe_failures)}"
e2e_expect "the program read its messages again after every round (seed $seed)" test -n "$sent"
close_after own "program's own numbers" || e2e_end

start || e2e_end
sent=$(e2e_probe fuzz-system "$seed" 10 300 || true)
e2e_log "system messages: ${sent:-the probe failed: $(e2e_probe_failures)}"
e2e_expect "the program read its messages again after every round of system messages, leaving no menu open (seed $seed)" test -n "$sent"
close_after system "system's numbers" || e2e_end

no_runs=$(find "$user" -name '*.ran' | wc -l)
e2e_expect "no program was started by the messages (found $no_runs)" test "$no_runs" -eq 0

e2e_end
