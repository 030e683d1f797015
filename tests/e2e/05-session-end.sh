#!/bin/bash
# Log-off: the session end query writes the settings and says yes; the end of the session then
# ends the program.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 05-session-end
e2e_default_settings >"$E2E_DIR/settings.expected"
e2e_start_program || e2e_end

e2e_probe_background query-end-session
e2e_probe_result answer
e2e_expect "the session end query is answered yes (answer: ${answer:-none})" test "$answer" = 1
e2e_expect "the query wrote all 28 keys" e2e_settings_are "$E2E_INI" "$E2E_DIR/settings.expected"
e2e_expect "the program still runs until the session ends" e2e_program_running
e2e_expect "the session end reaches the main window" e2e_probe end-session
e2e_expect "the program ends with the session" e2e_wait_program_exit 15

e2e_end
