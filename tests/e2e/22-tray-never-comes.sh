#!/bin/bash
# A notification area that refuses icons for good: the program waits for it a minute, trying
# again, without a box; then "タスクトレイに登録できません" shows and the program ends without
# writing its settings (a user folder on a drive not there yet would be dropped). The minute is
# the program's own: the run waits for the box, which cannot come sooner.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 22-tray-never-comes no-tray
cp "$E2E_BUILD/trayprobe.exe" "$E2E_PROGRAM_DIR/"
source "$(dirname "$0")/tray-lib.sh"
expected_box="Kanpyon"$'\t'"タスクトレイに登録できません"

printf '[System]\r\nPath=C:\\Later\r\n[SelFile]\r\nAllFiles=1\r\n' >"$E2E_INI"
cp -p "$E2E_INI" "$E2E_DIR/settings.before"
refuse_until_told
e2e_start_tray
started=$(e2e_now_ms)
e2e_start_program || e2e_end
e2e_expect "the area refused the icon at the start" e2e_wait_until 50 refused_at_least 1
e2e_expect "no box at the start" e2e_no_message_box
# Retries come every two seconds while the program waits.
e2e_expect "the program tries again" e2e_wait_until 75 refused_at_least 3
e2e_expect "still no box while it tries" e2e_no_message_box
box=$(e2e_wait_message_box 120 || true)
waited=$((($(e2e_now_ms) - started) / 1000))
e2e_screenshot gave-up >/dev/null
e2e_expect "the refusal shows once the wait is over (found: ${box:-none})" test "$box" = "$expected_box"
e2e_expect "after a minute, not sooner (${waited} s after the start)" test "$waited" -ge 59
e2e_probe dismiss-message-box >/dev/null || true
e2e_expect "the program ends after the box" e2e_wait_program_exit 15
e2e_expect "the settings file is untouched, its user folder kept" cmp -s "$E2E_INI" "$E2E_DIR/settings.before"

e2e_end
