#!/bin/bash
# The user folder's entries in Explorer's order: digits as numbers, so file2.exe is listed before
# file10.exe (their bytes would put file10.exe first), and case counts for nothing, so File3.exe
# follows them both. Each is a copy of the marker: choosing the n-th item shows which one stands
# there.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 66-explorer-order
user=$(e2e_unix_path 'C:\Order')
mkdir -p "$user"
for name in file10.exe File3.exe file2.exe; do cp "$E2E_BUILD/marker.exe" "$user/$name"; done
printf '[System]\r\nPath=C:\\Order\r\n[SelFile]\r\nWebFile=0\r\nDiskFile=0\r\n' >"$E2E_INI"

e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; e2e_end; }
# Only NAME starts when the keys choose an item.
starts_only() {  # starts_only NAME KEYS...
  local name=$1
  shift
  rm -f "$user"/*.ran
  e2e_choose_until_file "$user/$name.ran" "$@" || return 1
  sleep 0.5
  [[ $(cd "$user" && ls ./*.ran) == "./$name.ran" ]]
}
e2e_expect "the first item is file2.exe" starts_only file2.exe Down Return
e2e_expect "the second item is File3.exe" starts_only File3.exe Down Down Return
e2e_expect "the third item is file10.exe" starts_only file10.exe Down Down Down Return
e2e_open_menu && {
  e2e_screenshot order >/dev/null
  e2e_menu_keys Escape
}
e2e_end
