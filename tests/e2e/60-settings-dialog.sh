#!/bin/bash
# The display settings dialog from the real menu: its Japanese captions, rows typed in lower
# case stored upper-cased in the settings file at exit, a reserved extension refused with the
# error box while the dialog stays open, and the refresh command showing a file made after the
# start.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/dialog-lib.sh"

e2e_begin 60-settings-dialog
work=$(e2e_unix_path 'C:\Work')
mkdir -p "$work"
: >"$work/first.txt"
printf '[System]\r\nPath=C:\\Work\r\n' >"$E2E_INI"

e2e_start_program || e2e_end
e2e_require "the tray icon docks" e2e_wait_tray_icon 15

# ---- The dialog opens from the real menu with its captions ----
settings_keys 1 Return
e2e_require "メニュー設定 > 表示ファイル選択 opens the dialog" wait_dialog
windows=$(e2e_probe windows || true)
e2e_expect "the dialog is a window of Kanpyon titled $DIALOG_CAPTION (found: ${windows:-none})" \
  grep -q $'\t'"$DIALOG_CAPTION"'$' <<<"$windows"
e2e_log "dialog as opened: $(dialog_screenshot dialog)"

# ---- Typed rows are stored upper-cased ----
click_file_choice
click_row 1
xdotool type --delay 50 txt
xdotool key Down
xdotool type --delay 50 Doc
e2e_log "dialog with typed rows: $(dialog_screenshot dialog-typed)"
xdotool key Return
e2e_expect "Enter confirms the dialog" wait_dialog_closed

# ---- A reserved extension is refused and the dialog stays open ----
settings_keys 1 Return
e2e_require "the dialog opens again" wait_dialog
click_row 3
xdotool type --delay 50 exe
xdotool key Return
box=$(e2e_wait_message_box 10 || true)
expected=$'エラー\t[EXE]拡張子の設定はできません。\\n左のチェックボックスで指定して下さい。'
e2e_expect "the row exe shows the error box (found: ${box:-none})" test "$box" = "$expected"
e2e_screenshot error-box >/dev/null
e2e_probe dismiss-message-box >/dev/null || true
e2e_expect "OK closes the error box" wait_no_error_box
e2e_expect "the dialog stays open after the error" dialog_place
# The repaint where the box stood.
e2e_wait_still "$DIALOG_X" "$DIALOG_Y" 268 234 || true
e2e_log "dialog after the error: $(dialog_screenshot dialog-refused)"
click_row 3
xdotool key Escape
e2e_expect "Esc cancels the dialog" wait_dialog_closed

# ---- The refresh shows a file made after the start ----
e2e_right_click_icon
e2e_require "the tray menu opens" e2e_wait_menu 10
height_before=$E2E_MENU_H
e2e_menu_keys Escape
e2e_wait_menus_closed || e2e_fail "the menu did not close"
: >"$work/second.txt"
settings_keys 1
e2e_expect "メニュー設定 opens its sub-menu" e2e_wait_until 50 e2e_menus_open 2
menu=$(menus_screenshot menu-settings || true)
# The pointer still rests on the menu's frame: moving it again would disturb the open sub-menu.
xdotool key --delay 100 Down Return
e2e_wait_menus_closed || e2e_fail "the menus did not close after メニュー更新"
e2e_right_click_icon
e2e_require "the tray menu opens after the refresh" e2e_wait_menu 10
e2e_screenshot menu-refreshed >/dev/null
e2e_expect "after メニュー更新 the menu has one item more (height $height_before -> $E2E_MENU_H)" \
  test "$E2E_MENU_H" -gt "$height_before"
e2e_menu_keys Escape
e2e_wait_menus_closed || e2e_fail "the menu did not close"

# The picture of the user guide: the settings sub-menu beside the dialog with its typed rows.
if [[ -n $menu ]]; then
  convert "$menu" "$E2E_DIR/dialog-typed.png" -background "$GUIDE_BACKGROUND" -gravity south \
    -bordercolor "$GUIDE_BACKGROUND" -border 12 +append "$E2E_DIR/guide.png"
  e2e_guide_picture "$E2E_DIR/guide.png" settings-dialog
  e2e_log "user guide picture: build/guide/settings-dialog.png"
fi

# ---- The settings file after exit ----
e2e_probe close >/dev/null || true
e2e_expect "the program ends after the close request" e2e_wait_program_exit 15
settings=$(e2e_settings_of "$E2E_INI" || true)
for key in 'SelFile/AllFiles=0' 'SelFile/Kind01=TXT' 'SelFile/Kind02=DOC' 'SelFile/Kind03=' 'System/Path=C:\Work'; do
  e2e_expect "the settings file holds $key" grep -qxF "$key" <<<"$settings"
done

e2e_end
