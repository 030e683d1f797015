#!/bin/bash
# A right click on an entry of the open menu shows the shell's own context menu for its file, a
# second popup; its Copy verb puts the file on the clipboard as a file drop, and the tray menu
# closes. Shift+F10 on the selected entry shows the same menu for its file.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 52-entry-context-menu

user=$(e2e_unix_path 'C:\U')
mkdir -p "$user"
echo notes >"$user/notes.txt"
echo plan >"$user/plan.txt"
printf '[System]\r\nPath=C:\\U\r\n[SelFile]\r\nAllFiles=1\r\nWebFile=0\r\nDiskFile=0\r\n' >"$E2E_INI"

e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the tray icon did not appear"; e2e_end; }

# Kanpyon's visible popup menus, one "X Y W H" line each.
menus() { e2e_probe windows all | awk -F'\t' '$3 == "visible" && $8 == "#32768" { print $4, $5, $6, $7 }' || true; }
menu_count() { menus | wc -l; }
two_menus() { [[ $(menu_count) -eq 2 ]]; }
no_menu() { [[ $(menu_count) -eq 0 ]]; }

# notes.txt is the first item: a right click on its row, near the top of the menu.
right_click_entry() { xdotool mousemove $((E2E_MENU_X + 40)) $((E2E_MENU_Y + 10)) click 3; }
# The newer menu is the context menu; keys go to the window under the pointer.
point_at_context_menu() {
  local cx cy
  read -r cx cy _ _ < <(menus | awk -v x="$E2E_MENU_X" -v y="$E2E_MENU_Y" '$1 != x || $2 != y' | head -n1) || return 1
  xdotool mousemove $((cx + 1)) $((cy + 1))
}

e2e_open_menu || e2e_end
right_click_entry
e2e_expect "a second popup, the shell's context menu, opened over the tray menu" e2e_wait_until 50 two_menus
shot=$(e2e_screenshot context-menu)
e2e_log "screenshot: $shot"
if two_menus; then
  point_at_context_menu || e2e_end
  xdotool key Escape
  # Wine ends the tray menu with a menu shown inside it; Windows keeps it (TPM_RECURSE).
  e2e_expect "Esc closed the context menu" e2e_wait_until 50 eval '[[ $(menu_count) -lt 2 ]]'
  e2e_wait_until 50 no_menu || xdotool key Escape
  e2e_open_menu || e2e_end
  right_click_entry
  e2e_expect "a right click opened the context menu again" e2e_wait_until 50 two_menus
  point_at_context_menu || e2e_end
  # The shell's Copy verb, by its mnemonic.
  xdotool key c
  e2e_expect "the tray menu closed after the verb ran" e2e_wait_until 50 no_menu
  files=$(e2e_wait_until 50 e2e_probe clipboard-files >/dev/null && e2e_probe clipboard-files || true)
  e2e_log "clipboard files: ${files:-none}"
  e2e_expect "the clipboard holds notes.txt as a file drop" grep -qi '^C:\\U\\notes\.txt$' <<<"$files"

  # plan.txt is the second item: Down twice selects it, and Shift+F10 asks for its menu.
  e2e_open_menu || e2e_end
  e2e_menu_keys Down Down shift+F10
  e2e_expect "Shift+F10 opened the context menu of the selected entry" e2e_wait_until 50 two_menus
  point_at_context_menu || e2e_end
  xdotool key c
  e2e_expect "the tray menu closed after the verb ran" e2e_wait_until 50 no_menu
  plan_copied() { e2e_probe clipboard-files | grep -qi '^C:\\U\\plan\.txt$'; }
  e2e_expect "the clipboard holds plan.txt as a file drop" e2e_wait_until 50 plan_copied
fi
e2e_expect "Kanpyon runs on" e2e_program_running

e2e_end
