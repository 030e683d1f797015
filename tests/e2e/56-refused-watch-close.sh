#!/bin/bash
# The user folder replaced by a file of the same name while the program runs: the menu opens
# twice (each opening tries the watch again, and the file opens as the folder would and refuses
# the read), then Kanpyon終了 ends the program within seconds, and a new start shows its icon.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 56-refused-watch-close

user=$(e2e_unix_path 'C:\Tools')
mkdir -p "$user"
cp "$E2E_BUILD/marker.exe" "$user/Tool.exe"
printf '[System]\r\nPath=C:\\Tools\r\n[SelFile]\r\nAllFiles=1\r\nWebFile=0\r\nDiskFile=0\r\n' >"$E2E_INI"

e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; e2e_end; }

rm -rf "$user"
echo 'not a folder' >"$user"
for opening in 1 2; do
  e2e_open_menu || e2e_end
  e2e_probe dismiss-menus >/dev/null || true
  e2e_expect "the menu closed after opening $opening" e2e_wait_menus_closed
done

e2e_choose Up Return
e2e_expect "the program ends within 10 s of Kanpyon終了" e2e_wait_program_exit 10
e2e_expect "the close wrote the settings" test -f "$E2E_INI"

if e2e_start_program; then
  e2e_expect "a new start shows its icon" e2e_wait_tray_icon 15
  e2e_expect "the close reaches the new start's main window" e2e_probe close
  e2e_expect "the new start ends after the close" e2e_wait_program_exit 15
fi

e2e_end
