#!/bin/bash
# The program kept in a folder whose name code page 932 cannot write (C:\Outils\Éditeur\) finds
# its settings file beside itself: "Kanpyon終了" ends it without an error box, and the settings
# are written there.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 07-program-folder-name
e2e_move_program 'C:\Outils\Éditeur'
e2e_default_settings >"$E2E_DIR/settings.expected"
e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; e2e_end; }

e2e_choose Up Return
# An error box would hold the program: it ends only without one.
e2e_expect "the program ends after Kanpyon終了" e2e_wait_program_exit 15
boxes=$(e2e_program_running && e2e_probe message-boxes | cut -f2- | tr '\n' ' ' || true)
e2e_expect "no error box at the close (found: ${boxes:-none})" test -z "$boxes"
e2e_expect "the settings file is beside the program in Éditeur" e2e_settings_are "$E2E_INI" "$E2E_DIR/settings.expected"

e2e_end
