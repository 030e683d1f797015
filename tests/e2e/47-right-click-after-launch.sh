#!/bin/bash
# A right click on the icon right after a program was started from the menu opens the menu. The
# shell reports a press that follows the one that opened the menu within the double-click time as
# a double click (WM_RBUTTONDBLCLK in place of WM_RBUTTONDOWN); with Windows' default 500 ms
# that happens whenever choosing and starting take less than half a second. A slow double-click
# setting (5 s, set before the shell starts) makes every click here such a second press.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 47-right-click-after-launch

wine reg add 'HKCU\Control Panel\Mouse' /v DoubleClickSpeed /t REG_SZ /d 5000 /f \
  </dev/null >"$E2E_DIR/reg.stdout" 2>"$E2E_DIR/reg.stderr" || e2e_fail "the double-click time could not be set"
user=$(e2e_unix_path 'C:\Tools')
mkdir -p "$user"
cp "$E2E_BUILD/marker.exe" "$user/Run.exe"
printf '[System]\r\nPath=C:\\Tools\r\n[SelFile]\r\nAllFiles=1\r\nWebFile=0\r\nDiskFile=0\r\n' >"$E2E_INI"

e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; e2e_end; }

no_menu() { ! e2e_probe windows all | grep -q '#32768'; }

for round in 1 2; do
  rm -f "$user/Run.exe.ran"
  e2e_open_menu || e2e_end
  e2e_probe menu-keys down return >/dev/null || e2e_fail "round $round: the keys did not reach the menu"
  e2e_wait_file "$user/Run.exe.ran" || { e2e_fail "round $round: Run.exe did not start"; e2e_end; }
  e2e_right_click_icon
  e2e_expect "round $round: a right click at once after the start opens the menu" e2e_wait_menu 10
  e2e_probe dismiss-menus >/dev/null || true
  e2e_wait_until 50 no_menu || e2e_fail "round $round: the menu did not close"
done
e2e_expect "Kanpyon runs on" e2e_program_running

e2e_end
