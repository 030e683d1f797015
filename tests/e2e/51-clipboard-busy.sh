#!/bin/bash
# While another program holds the clipboard, icon mode shows "クリップボードを開くことができません"
# in the program's error box, the clipboard keeps what it held, and Kanpyon runs on.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 51-clipboard-busy
[[ -f $E2E_BUILD/holder.exe ]] || { e2e_fail "$E2E_BUILD/holder.exe is missing (build the win32 preset)"; e2e_end; }
cp "$E2E_BUILD/holder.exe" "$E2E_PROGRAM_DIR/"

user=$(e2e_unix_path 'C:\U')
mkdir -p "$user"
echo text >"$user/a.txt"
printf '[System]\r\nPath=C:\\U\r\n[SelFile]\r\nAllFiles=1\r\nWebFile=0\r\nDiskFile=0\r\n' >"$E2E_INI"

e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the tray icon did not appear"; e2e_end; }


# The sheet first, so the clipboard holds something of another size than an icon.
e2e_choose Up Up Up Right Down Down Return || e2e_end
before=$(e2e_wait_clipboard_change "$E2E_DIR/before.bmp" '' || true)
e2e_expect "the sheet is on the clipboard (probe: ${before:-nothing})" test "$before" = "320 32"

ready=$E2E_DIR/holding
wine 'C:\Kanpyon\holder.exe' 12 'Z:'"${ready//\//\\}" </dev/null >"$E2E_DIR/holder.out" 2>&1 &
holder=$!
e2e_wait_file "$ready" || true
e2e_expect "another program holds the clipboard" test -f "$ready"

e2e_choose Up Up Up Right Down Return || e2e_end
e2e_choose Down Return || e2e_end
box=$(e2e_wait_message_box 10 || true)
e2e_screenshot busy >/dev/null
e2e_expect "the error box says the clipboard cannot be opened (found: ${box:-none})" \
  test "$box" = "Kanpyon"$'\t'"クリップボードを開くことができません"
e2e_probe dismiss-message-box >/dev/null || true
e2e_expect "Kanpyon runs on after the error" e2e_program_running

wait "$holder" || true
after=$(e2e_clipboard_size "$E2E_DIR/after.bmp")
e2e_expect "the clipboard kept the sheet (probe: ${after:-nothing})" test "$after" = "320 32"
e2e_expect "the kept sheet is the same picture" cmp -s "$E2E_DIR/before.bmp" "$E2E_DIR/after.bmp"

e2e_end
