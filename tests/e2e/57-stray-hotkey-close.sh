#!/bin/bash
# Any program may post WM_HOTKEY to the main window: one the system did not send for the
# combination registered opens no menu. Under Wine a menu's own loop never reads past a malformed
# message queued behind it (a WM_DDE_EXECUTE naming no memory), so a menu opened by a stray
# WM_HOTKEY with such a message after it kept every later close from ending the program. The
# real hotkey still opens the menu, and stray ones by the hundred leave the program closable.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 57-stray-hotkey-close
printf '[System]\r\nHotKey=Ctrl+Alt+K\r\n[SelFile]\r\nWebFile=0\r\n' >"$E2E_INI"

e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; e2e_end; }

# A stray WM_HOTKEY, a malformed WM_DDE_EXECUTE behind it, then the close.
e2e_expect "the stray hotkey message is posted" e2e_probe post KanpyonMainWindow 0x312 0x6B8B4567 0x327B23C6
e2e_expect "the malformed message is posted" e2e_probe post KanpyonMainWindow 0x3E8 0x643C9869 0x66334873
e2e_expect "the close reaches the main window" e2e_probe close
e2e_expect "the program ends after the close" e2e_wait_program_exit 15
e2e_program_running && e2e_end

e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; e2e_end; }
sent=$(e2e_probe fuzz-system "${E2E_FUZZ_SEED:-57}" 5 40 0x312 0x3E8 || true)
e2e_log "stray messages: ${sent:-the probe failed}"
e2e_expect "hundreds of both open no menu that stays" test -n "$sent"
e2e_start_focus_window || e2e_end
xdotool key ctrl+alt+k
e2e_expect "the real hotkey opens the menu" e2e_wait_menu 10
e2e_probe dismiss-menus >/dev/null || true
e2e_expect "the close reaches the main window" e2e_probe close
e2e_expect "the program ends after the close" e2e_wait_program_exit 15
e2e_end
