#!/bin/bash
# The program's folder refuses new files while the settings file itself may be written (a common
# per-file permission): no temporary file can be made beside it, so the close rewrites the file
# in place, with no error box, and the program ends.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 04-readonly-folder
e2e_default_settings >"$E2E_DIR/settings.expected"
echo "Other/Kept=yes" >>"$E2E_DIR/settings.expected"
printf '[System]\r\nPath=\r\n[Other]\r\nKept=yes\r\n' >"$E2E_INI"
# What keeps a user from making files in a folder on Windows is its permissions, and root passes
# by Unix permissions. The immutable flag stops root as well, and leaves the files in the folder
# writable.
if ! chattr +i "$E2E_PROGRAM_DIR" 2>"$E2E_DIR/chattr.err"; then
  e2e_skip "chattr +i is not allowed here ($(head -n1 "$E2E_DIR/chattr.err"))"
fi
e2e_on_stop 'chattr -i "$E2E_PROGRAM_DIR"'
e2e_expect "the folder refuses a new file" bash -c "! touch '$E2E_PROGRAM_DIR/probe-new' 2>/dev/null"
inode_before=$(stat -c %i "$E2E_INI")

e2e_start_program || e2e_end
e2e_probe close >/dev/null || true
# An error box would hold the program: it ends only without one.
e2e_expect "the program ends after the close" e2e_wait_program_exit 15
box=$(e2e_program_running && e2e_probe message-boxes | cut -f2- || true)
e2e_expect "no error box (found: ${box:-none})" test -z "$box"
e2e_expect "the close wrote all 28 keys and kept the foreign section" \
  e2e_settings_are "$E2E_INI" "$E2E_DIR/settings.expected"
e2e_expect "the file was rewritten in place, not replaced" test "$(stat -c %i "$E2E_INI")" = "$inode_before"
leftovers=$(e2e_strangers)
e2e_expect "no other file is left beside the program (found: ${leftovers:-none})" test -z "$leftovers"

e2e_end
