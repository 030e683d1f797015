#!/bin/bash
# A settings file that another program holds open without sharing it when Kanpyon starts (as
# scanners, indexers and sync clients do for a moment) keeps the user's settings: Kanpyon waits a
# moment for it, as a save does; one held for longer is said once by name, never written over,
# and the program runs with the defaults.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 06-locked-settings
[[ -f $E2E_BUILD/holder.exe ]] || { e2e_fail "$E2E_BUILD/holder.exe is missing (build the win32 preset)"; e2e_end; }
cp "$E2E_BUILD/holder.exe" "$E2E_PROGRAM_DIR/"
printf '[System]\r\nPath=C:\\windows\r\n[SelFile]\r\nAllFiles=0\r\nDiskFile=1\r\nKind01=TXT\r\n' >"$E2E_INI"
cp "$E2E_INI" "$E2E_DIR/written.ini"
e2e_settings_with 'System/Path=C:\windows' 'SelFile/AllFiles=0' 'SelFile/DiskFile=1' 'SelFile/Kind01=TXT' \
  >"$E2E_DIR/settings.expected"

unreadable='C:\Kanpyon\Kanpyon.INI を読み込めません。'

# hold SECONDS NAME: another program holds Kanpyon.INI; returns once it does.
hold() {
  local ready=$E2E_DIR/$2
  wine 'C:\Kanpyon\holder.exe' "$1" 'Z:'"${ready//\//\\}" 'C:\Kanpyon\Kanpyon.INI' </dev/null \
    >"$E2E_DIR/$2.out" 2>&1 &
  holder=$!
  e2e_wait_file "$ready" || true
  e2e_expect "another program holds the settings file ($2)" test -f "$ready"
}

# The steps of the report: held for 3 s, Kanpyon started while it is held, then a close.
hold 3 held-3s
e2e_start_program || e2e_end
# The read waits about a second; a hold that outlasted it is said in a box naming the file, and
# start-up, which has run once the program reads its messages, shows it.
box=$(e2e_probe message-boxes | head -n1 | cut -f2- || true)
wait "$holder" || true
e2e_log "box: ${box:-none}"
if [[ -n $box ]]; then
  e2e_expect "the box names the settings file that could not be read" grep -qF "$unreadable" <<<"$box"
  e2e_probe dismiss-message-box >/dev/null || true
fi
e2e_expect "the close request reaches the main window" e2e_probe close
e2e_expect "the program ends after the close" e2e_wait_program_exit 15
if [[ -n $box ]]; then
  e2e_expect "the file that was not read is left as it was" cmp -s "$E2E_INI" "$E2E_DIR/written.ini"
else
  e2e_expect "the file read after the wait keeps its folder, filter, Desktop and slot" \
    e2e_settings_are "$E2E_INI" "$E2E_DIR/settings.expected"
fi
cp "$E2E_INI" "$E2E_DIR/after-first.ini"

# Held beyond any wait: the box comes for certain, and the file stays byte for byte.
hold 120 held-long
e2e_start_program || e2e_end
box=$(e2e_wait_message_box 20 || true)
e2e_log "box: ${box:-none}"
e2e_expect "the box is the application's (Kanpyon)" test "${box%%$'\t'*}" = Kanpyon
e2e_expect "the box names the settings file that could not be read" grep -qF "$unreadable" <<<"$box"
e2e_probe dismiss-message-box >/dev/null || true
rm -f "$E2E_DIR/held-long"
wait "$holder" || true
e2e_expect "the close request reaches the main window" e2e_probe close
e2e_expect "the close goes on without writing" e2e_wait_program_exit 15
e2e_expect "no second box came" test -z "$(e2e_probe message-boxes || true)"
e2e_expect "the held file is left as it was" cmp -s "$E2E_INI" "$E2E_DIR/after-first.ini"

e2e_end
