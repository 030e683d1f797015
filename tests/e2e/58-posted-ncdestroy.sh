#!/bin/bash
# Any program can post WM_NCDESTROY to Kanpyon's notification window; the window lives on, so a
# right click on the icon still opens the menu, and its entry starts.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 58-posted-ncdestroy

user=$(e2e_unix_path 'C:\U')
mkdir -p "$user"
cp "$E2E_BUILD/marker.exe" "$user/tool.exe"
printf '[System]\r\nPath=C:\\U\r\n[SelFile]\r\nAllFiles=1\r\nWebFile=0\r\nDiskFile=0\r\n' >"$E2E_INI"

e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the tray icon did not appear"; e2e_end; }

e2e_expect "WM_NCDESTROY was posted to the notification window" e2e_probe post KanpyonNotifyWindow 0x82 0 0
e2e_expect "Kanpyon runs on" e2e_program_running
# The right click's notification comes to the same window after the posted message. tool.exe is
# the first item: Down selects it.
e2e_expect "the tray menu opened and its entry started" e2e_choose_until_file "$user/tool.exe.ran" Down Return
e2e_expect "Kanpyon runs on" e2e_program_running

e2e_end
