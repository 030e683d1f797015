#!/bin/bash
# A log-off while the settings file cannot be written: Windows may end a program without a
# visible window whatever it answers, so the query keeps what it could not write in the user's
# local application data before it refuses; the next start offers it in a question box, and a
# Yes puts it into the settings file at the next close.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 10-session-end-kept
printf '[System]\r\nPath=\r\n; my note\r\n[SelFile]\r\nAllFiles=0\r\nKind01=TXT\r\n' >"$E2E_INI"
wine cmd /c attrib +r 'C:\Kanpyon\Kanpyon.INI' </dev/null >"$E2E_DIR/attrib.out" 2>&1
cp -p "$E2E_INI" "$E2E_DIR/settings.before"

kept_copy() { find "$E2E_DRIVE_C/users" -path '*/AppData/Local/Kanpyon/Kanpyon-*.INI' 2>/dev/null | head -n 1; }

e2e_start_program || e2e_end
answer=$(e2e_probe query-end-session || true)
e2e_expect "the session end is refused (answer: ${answer:-none})" test "$answer" = 0
e2e_expect "the settings file is unchanged" cmp -s "$E2E_INI" "$E2E_DIR/settings.before"
kept=$(kept_copy)
e2e_log "kept copy: ${kept:-none}"
e2e_expect "what could not be written is kept in the user's local application data" test -n "$kept"
if [[ -n $kept ]]; then
  e2e_settings_with 'SelFile/AllFiles=0' 'SelFile/Kind01=TXT' >"$E2E_DIR/settings.expected"
  e2e_expect "the kept copy holds all 28 keys with the program's settings" e2e_settings_are "$kept" "$E2E_DIR/settings.expected"
  e2e_expect "the kept copy keeps the file's own lines" grep -q '^; my note' "$kept"
fi
e2e_expect "Windows ends the session anyway" e2e_probe end-session
e2e_expect "the program ends with the session" e2e_wait_program_exit 15

# Before the next start the file changes (the user makes it writable; it reads otherwise now).
wine cmd /c attrib -r 'C:\Kanpyon\Kanpyon.INI' </dev/null >>"$E2E_DIR/attrib.out" 2>&1
printf '[System]\r\nPath=\r\n; my note\r\n[SelFile]\r\nAllFiles=1\r\nKind01=DOC\r\n' >"$E2E_INI"
e2e_start_program || e2e_end
box=$(e2e_wait_message_box 15 || true)
e2e_log "box: ${box:-none}"
e2e_screenshot kept-question >/dev/null
e2e_expect "the next start asks whether to use the kept settings" grep -q 'この設定を使いますか' <<<"$box"
e2e_expect "the question names the kept copy" grep -qF 'AppData\Local\Kanpyon\Kanpyon-' <<<"$box"
e2e_expect "the question is answered Yes" e2e_probe answer-message-box yes
e2e_expect "the close request reaches the main window" e2e_probe close
e2e_expect "the program ends after the close" e2e_wait_program_exit 15
e2e_expect "the close wrote the kept settings into the settings file" \
  e2e_settings_are "$E2E_INI" "$E2E_DIR/settings.expected"
e2e_expect "the settings file keeps its own lines" grep -q '^; my note' "$E2E_INI"
e2e_expect "the kept copy is gone once it is saved" test -z "$(kept_copy)"

e2e_end
