#!/bin/bash
# A read-only settings file: every close attempt shows the write error with the file's path and
# the program keeps running; a session end is refused without a box (one inside the query would
# sit behind the shutdown screen), and the error shows once the session goes on; once the file is
# writable again, the close goes through.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 03-readonly-settings
e2e_default_settings >"$E2E_DIR/settings.expected"
printf '[System]\r\nPath=\r\n[Other]\r\nKept=yes\r\n' >"$E2E_INI"
# Read-only the Windows way. Wine keeps the mark as the Unix write bits, which root would
# ignore: the program must test the mark itself.
wine cmd /c attrib +r 'C:\Kanpyon\Kanpyon.INI' </dev/null >"$E2E_DIR/attrib.out" 2>&1
cp -p "$E2E_INI" "$E2E_DIR/settings.before"
e2e_expect "attrib +r made the settings file read-only" test -z "$(find "$E2E_INI" -perm /222)"

e2e_start_program || e2e_end
expected_text='C:\Kanpyon\Kanpyon.INI に書き込めません'

# Every attempt tries the write again and fails again.
for attempt in 1 2; do
  e2e_probe close >/dev/null || true
  box=$(e2e_wait_message_box 10 || true)
  e2e_screenshot "write-error-$attempt" >/dev/null
  e2e_expect "close $attempt shows the write error box (found: ${box:-none})" test "$box" = "Kanpyon"$'\t'"$expected_text"
  e2e_dismiss_message_box || e2e_fail "the box of close $attempt did not go"
  e2e_expect "the program keeps running after refused close $attempt" e2e_program_running
  e2e_expect "the settings file is unchanged after close $attempt" cmp -s "$E2E_INI" "$E2E_DIR/settings.before"
done

answer=$(e2e_probe query-end-session || true)
e2e_expect "the session end is refused (answer: ${answer:-none})" test "$answer" = 0
# The answer came back, so no box stood inside the query.
box=$(e2e_probe message-boxes | cut -f2- || true)
e2e_expect "the session end query shows no box (found: ${box:-none})" test -z "$box"
e2e_expect "the session going on reaches the main window" e2e_probe end-session cancelled
box=$(e2e_wait_message_box 10 || true)
e2e_screenshot write-error-session >/dev/null
e2e_expect "once the session goes on, the write error box shows" test "$box" = "Kanpyon"$'\t'"$expected_text"
e2e_dismiss_message_box || e2e_fail "the box after the session end did not go"
e2e_expect "the program keeps running after the refused session end" e2e_program_running
e2e_expect "the settings file is still unchanged" cmp -s "$E2E_INI" "$E2E_DIR/settings.before"
leftovers=$(e2e_strangers)
e2e_expect "no temporary file is left behind (found: ${leftovers:-none})" test -z "$leftovers"

wine cmd /c attrib -r 'C:\Kanpyon\Kanpyon.INI' </dev/null >>"$E2E_DIR/attrib.out" 2>&1
e2e_probe close >/dev/null || true
e2e_expect "once writable, the close ends the program" e2e_wait_program_exit 15
echo "Other/Kept=yes" >>"$E2E_DIR/settings.expected"
e2e_expect "the close wrote every key and kept the foreign section" e2e_settings_are "$E2E_INI" "$E2E_DIR/settings.expected"

e2e_end
