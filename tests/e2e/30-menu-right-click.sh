#!/bin/bash
# A real right click on the docked icon pops up the menu at the cursor; the menu shows Japanese
# glyphs, the images and one separator between groups; "Kanpyon終了" chosen with the keyboard
# ends the program, takes the icon out of the tray and writes the settings file.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 30-menu-right-click
e2e_default_settings >"$E2E_DIR/settings.expected"
e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; e2e_end; }

e2e_right_click_icon
e2e_wait_menu 10 || { e2e_fail "no popup menu after a right click on the icon"; e2e_end; }
e2e_log "menu at $E2E_MENU_X,$E2E_MENU_Y size ${E2E_MENU_W}x$E2E_MENU_H, click at $E2E_ICON_X,$E2E_ICON_Y"
# The menu opens at the cursor; near the screen's corner Windows moves it so that it fits, so
# the click point lies on the menu or beside one of its edges.
near() {
  local slack=24
  ((E2E_ICON_X >= E2E_MENU_X - slack && E2E_ICON_X <= E2E_MENU_X + E2E_MENU_W + slack &&
    E2E_ICON_Y >= E2E_MENU_Y - slack && E2E_ICON_Y <= E2E_MENU_Y + E2E_MENU_H + slack))
}
e2e_expect "the menu opened at the click point" near

e2e_measure_menu_with_images menu
# Fresh settings: the Favorites, the block of three sub-menus and the exit command.
e2e_expect "five items show (found $(e2e_menu_measure lines))" test "$(e2e_menu_measure lines)" -eq 5
e2e_expect "one separator between each two groups, two in all (found $(e2e_menu_measure separators))" \
  test "$(e2e_menu_measure separators)" -eq 2
e2e_expect "every item shows its image (found $(e2e_menu_measure imaged))" test "$(e2e_menu_measure imaged)" -eq 5
# Boxes instead of glyphs look all alike; the captions hold a dozen different Japanese glyphs.
e2e_expect "the captions show Japanese glyphs, not boxes ($(e2e_menu_measure glyphs) distinct)" test "$(e2e_menu_measure glyphs)" -ge 6

# "Kanpyon終了" is the last item: with nothing selected yet, Up selects it.
e2e_menu_keys Up Return
e2e_expect "the program ends after Kanpyon終了" e2e_wait_program_exit 15
e2e_expect "the exit wrote the settings file" e2e_settings_are "$E2E_INI" "$E2E_DIR/settings.expected"
icon_absent() { ! e2e_icon_docked; }
e2e_expect "the icon has left the tray" e2e_wait_until 50 icon_absent

e2e_end
