#!/bin/bash
# 任意フォルダ指定 through the real folder browser: a folder chosen and confirmed in the settings
# dialog becomes the user folder, one whose dialog is cancelled does not, the tray menu opens
# while the browser is open, a cancelled browser changes nothing, and ユーザ指定削除 removes the
# user folder, so the exit writes an empty path.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/dialog-lib.sh"

e2e_begin 62-choose-folder
for folder in Work Other; do
  mkdir -p "$(e2e_unix_path "C:\\$folder")"
  : >"$(e2e_unix_path "C:\\$folder\\in-$folder.txt")"
done

menu_height() {
  # The menu a command was chosen in must be gone, or the wait below would find it.
  e2e_wait_menus_closed || e2e_fail "the menu did not close"
  e2e_right_click_icon
  e2e_require "the tray menu opens" e2e_wait_menu 10
  MENU_HEIGHT=$E2E_MENU_H
  e2e_menu_keys Escape
  e2e_wait_menus_closed || e2e_fail "the menu did not close"
}
# The menu's height once a build that a command started has run: it is looked at again (each
# look opens and closes the menu) until it is as the test wants, at most five times.
height_becomes() {  # height_becomes -gt|-eq HEIGHT
  for _ in $(seq 5); do
    menu_height
    test "$MENU_HEIGHT" "$1" "$2" && return 0
  done
  return 1
}

e2e_start_program || e2e_end
e2e_require "the tray icon docks" e2e_wait_tray_icon 15
menu_height
without=$MENU_HEIGHT

open_browser 0
e2e_screenshot browser >/dev/null
choose_in_browser Work
dialog_key Return
height_becomes -gt "$without"
with_work=$MENU_HEIGHT
e2e_screenshot menu-with-work >/dev/null
e2e_expect "the confirmed folder's file joins the menu (height $without -> $with_work)" test "$with_work" -gt "$without"

: >"$(e2e_unix_path 'C:\Work\late.txt')"
open_browser 1
choose_in_browser Other
dialog_key Escape
height_becomes -gt "$with_work"
e2e_expect "a cancelled dialog keeps the old folder, rebuilt with its new file (height $with_work -> $MENU_HEIGHT)" \
  test "$MENU_HEIGHT" -gt "$with_work"
with_late=$MENU_HEIGHT

# A change the folder watcher does not report (an attribute; it follows names) but a build would
# show: late.txt hidden leaves the menu only if something builds it anew.
wine cmd /c 'attrib +h C:\Work\late.txt' </dev/null >"$E2E_DIR/attrib.stdout" 2>"$E2E_DIR/attrib.stderr"
open_browser 2
e2e_right_click_icon
e2e_require "the tray menu opens while the folder browser is open" e2e_wait_menu 10
e2e_menu_keys Escape
e2e_wait_menus_closed || e2e_fail "the menu did not close"
e2e_expect "the browser stays open after the tray menu" browser_place
# Keys go to the window under the pointer: onto the browser's title text first.
xdotool mousemove $((BROWSER_X + 40)) $((BROWSER_Y + 20)) click 1
e2e_wait_foreground '#32770' || e2e_fail "the browser did not take the focus"
xdotool key Escape
e2e_expect "Esc closes the browser" wait_browser_closed
e2e_answers || e2e_fail "the program does not read its messages"
e2e_expect "no dialog follows a cancelled browser" bash -c "! xwininfo -root -tree | grep -qF '\"$DIALOG_CAPTION\"'"
menu_height
e2e_expect "a cancelled browser rebuilds nothing (height $with_late -> $MENU_HEIGHT)" test "$MENU_HEIGHT" -eq "$with_late"

settings_keys 2 Down Down Down Return
height_becomes -eq "$without"
e2e_expect "ユーザ指定削除 takes the user folder's entries out (height $MENU_HEIGHT, at start $without)" \
  test "$MENU_HEIGHT" -eq "$without"

e2e_probe close >/dev/null || true
e2e_expect "the program ends after the close request" e2e_wait_program_exit 15
e2e_expect "the exit wrote an empty folder path" grep -qxF 'System/Path=' <<<"$(e2e_settings_of "$E2E_INI")"

e2e_end
