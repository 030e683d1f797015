#!/bin/bash
# The program's folder refuses new files: the close shows the write error and changes nothing,
# no temporary file appears, and the program keeps running until the folder takes files again.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 04-readonly-folder
e2e_default_settings >"$E2E_DIR/settings.expected"
printf '[System]\r\nPath=\r\n' >"$E2E_INI"
cp -p "$E2E_INI" "$E2E_DIR/settings.before"
# What keeps a user from writing into a folder on Windows is its permissions, and root passes by
# Unix permissions. The immutable flag stops root as well.
if ! chattr +i "$E2E_PROGRAM_DIR" 2>"$E2E_DIR/chattr.err"; then
  e2e_skip "chattr +i is not allowed here ($(head -n1 "$E2E_DIR/chattr.err"))"
fi
e2e_on_stop 'chattr -i "$E2E_PROGRAM_DIR"'

e2e_start_program || e2e_end
sleep 1
e2e_probe close >/dev/null || true
box=$(e2e_wait_message_box 10 || true)
e2e_expect "the close shows the write error box (found: ${box:-none})" \
  test "$box" = "Kanpyon"$'\t''C:\Kanpyon\Kanpyon.INI に書き込めません'
e2e_probe dismiss-message-box >/dev/null || true
sleep 1
e2e_expect "the program keeps running" e2e_program_running
e2e_expect "the settings file is unchanged" cmp -s "$E2E_INI" "$E2E_DIR/settings.before"
leftovers=$(e2e_strangers)
e2e_expect "no temporary file appeared (found: ${leftovers:-none})" test -z "$leftovers"

chattr -i "$E2E_PROGRAM_DIR"
e2e_probe close >/dev/null || true
e2e_expect "once the folder takes files, the close ends the program" e2e_wait_program_exit 15
e2e_expect "the close wrote all 28 keys" e2e_settings_are "$E2E_INI" "$E2E_DIR/settings.expected"

e2e_end
