#!/bin/bash
# A close request writes a complete settings file beside the program and ends the program.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 02-close-writes-settings
e2e_default_settings >"$E2E_DIR/settings.expected"
e2e_start_program || e2e_end

e2e_expect "no settings file before the close" test ! -e "$E2E_INI"
e2e_expect "the close request reaches the main window" e2e_probe close
e2e_expect "the program ends after the close request" e2e_wait_program_exit 15
e2e_expect "the close wrote both sections with all 28 keys" e2e_settings_are "$E2E_INI" "$E2E_DIR/settings.expected"
leftovers=$(e2e_strangers)
e2e_expect "no other file is left beside the program (found: ${leftovers:-none})" test -z "$leftovers"

e2e_end
