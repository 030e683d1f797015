#!/bin/bash
# Both the program's folder and its settings file refuse writes: every close shows the write
# error with the file's path and the program keeps running, a session end is refused, and the file
# stays as it was; once the file takes writes again (the folder still refusing new files) the
# close rewrites it in place and the program ends.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 09-readonly-folder-and-file
e2e_default_settings >"$E2E_DIR/settings.expected"
printf '[System]\r\nPath=\r\n' >"$E2E_INI"
cp -p "$E2E_INI" "$E2E_DIR/settings.before"
# The immutable flag stops root, whom Unix permissions do not.
if ! chattr +i "$E2E_INI" "$E2E_PROGRAM_DIR" 2>"$E2E_DIR/chattr.err"; then
  e2e_skip "chattr +i is not allowed here ($(head -n1 "$E2E_DIR/chattr.err"))"
fi
e2e_on_stop 'chattr -i "$E2E_PROGRAM_DIR" "$E2E_INI"'

e2e_start_program || e2e_end
expected_text='C:\Kanpyon\Kanpyon.INI に書き込めません'

e2e_probe close >/dev/null || true
box=$(e2e_wait_message_box 10 || true)
e2e_expect "the close shows the write error box (found: ${box:-none})" test "$box" = "Kanpyon"$'\t'"$expected_text"
e2e_dismiss_message_box || e2e_fail "the write error box did not go"
e2e_expect "the program keeps running" e2e_program_running

# Whether the error shows inside the query or only once the session goes on, the answer is no.
e2e_probe_background query-end-session
# A box inside the query is dismissed, so that the query can answer.
for _ in $(seq 150); do
  kill -0 "$E2E_BACKGROUND_PID" 2>/dev/null || break
  e2e_no_message_box || e2e_probe dismiss-message-box >/dev/null || true
  sleep 0.2
done
e2e_probe_result answer
e2e_expect "the session end is refused (answer: ${answer:-none})" test "$answer" = 0
e2e_expect "the program keeps running after the refused session end" e2e_program_running
e2e_expect "the settings file is unchanged" cmp -s "$E2E_INI" "$E2E_DIR/settings.before"
leftovers=$(e2e_strangers)
e2e_expect "no temporary file appeared (found: ${leftovers:-none})" test -z "$leftovers"

chattr -i "$E2E_INI"
e2e_probe close >/dev/null || true
e2e_expect "once the file takes writes, the close ends the program" e2e_wait_program_exit 15
e2e_expect "the close wrote all 28 keys" e2e_settings_are "$E2E_INI" "$E2E_DIR/settings.expected"

e2e_end
