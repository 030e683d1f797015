#!/bin/bash
# With HotKey=Ctrl+Alt+K in the settings file, pressing it while another program has the focus
# opens the tray menu at the pointer, and an entry chosen in it starts; the close keeps the line.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 25-hotkey
user=$(e2e_unix_path 'C:\Launch')
mkdir -p "$user"
cp "$E2E_BUILD/marker.exe" "$user/Tool.exe"
printf '[System]\r\nPath=C:\\Launch\r\nHotKey=Ctrl+Alt+K\r\n[SelFile]\r\nWebFile=0\r\n' >"$E2E_INI"

e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; e2e_end; }
e2e_expect "no message box at start" test -z "$(e2e_probe message-boxes)"

# Another program has the focus: Wine sees keys only through its own windows.
e2e_start_focus_window || e2e_end
xdotool key ctrl+alt+k
e2e_expect "the hotkey opens the menu" e2e_wait_menu 10
e2e_log "menu at $E2E_MENU_X,$E2E_MENU_Y, pointer at $E2E_FOCUS_X,$E2E_FOCUS_Y"
e2e_expect "the menu opens at the pointer" test "$E2E_MENU_X" -le "$((E2E_FOCUS_X + 2))" -a "$E2E_MENU_Y" -le "$((E2E_FOCUS_Y + 2))" \
  -a "$((E2E_MENU_X + E2E_MENU_W))" -ge "$((E2E_FOCUS_X - 2))" -a "$((E2E_MENU_Y + E2E_MENU_H))" -ge "$((E2E_FOCUS_Y - 2))"
e2e_menu_keys Down Return
e2e_expect "the entry chosen in it starts" e2e_wait_file "$user/Tool.exe.ran"

e2e_probe close >/dev/null
e2e_expect "the program ends on close" e2e_wait_program_exit 15
e2e_settings_with 'System/Path=C:\Launch' SelFile/WebFile=0 System/HotKey=Ctrl+Alt+K >"$E2E_DIR/settings.expected"
e2e_expect "the close writes the settings and keeps the hotkey line" e2e_settings_are "$E2E_INI" "$E2E_DIR/settings.expected"
e2e_expect "the hotkey line as it was" grep -q $'^HotKey=Ctrl+Alt+K\r$' "$E2E_INI"

e2e_end
