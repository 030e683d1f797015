#!/bin/bash
# フォルダ追加 and フォルダ削除 from the real menu: a folder chosen in the folder browser joins the
# menu as a sub-menu of its own after the user folder's entries, its entries in Explorer's order
# (file2.exe before file10.exe: the first one chosen starts file2.exe); the same folder chosen
# again is refused with a box that says so; removed, its sub-menu is gone and the settings file
# written at the close has no Path1= left.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/dialog-lib.sh"

e2e_begin 64-added-folders
work=$(e2e_unix_path 'C:\Work')
tools=$(e2e_unix_path 'C:\Tools')
mkdir -p "$work" "$tools"
: >"$work/notes.txt"
cp "$E2E_BUILD/marker.exe" "$tools/file10.exe"
cp "$E2E_BUILD/marker.exe" "$tools/file2.exe"
printf '[System]\r\nPath=C:\\Work\r\n[SelFile]\r\nWebFile=0\r\nDiskFile=0\r\n' >"$E2E_INI"

# The menu's items, from the top: notes.txt, then (once added) Tools, then メニュー設定.
menu_lines() {
  e2e_wait_menus_closed || e2e_fail "the menu did not close"
  e2e_open_menu || return 1
  e2e_measure_menu "$1"
  MENU_LINES=$(e2e_menu_measure lines)
  e2e_menu_keys Escape
  e2e_wait_menus_closed || e2e_fail "the menu did not close"
}

# メニュー設定 is reached with one Down for each item above it (the user folder's one entry and
# the added folders) and one more; in it フォルダ追加 is the fourth item below 表示ファイル選択 and
# フォルダ削除 the fifth.
add_folder_keys() { menu_settings_keys "$1" Down Down Down Down Return; }
remove_folder_keys() { menu_settings_keys "$1" Down Down Down Down Down Right Return; }
menu_settings_keys() {
  local downs=() n
  for n in $(seq "$1"); do downs+=(Down); done
  shift
  menu_keys "${downs[@]}" Right "$@"
}

e2e_start_program || e2e_end
e2e_require "the tray icon docks" e2e_wait_tray_icon 15
menu_lines before
before=$MENU_LINES

# ---- フォルダ追加: the browser, then the folder's sub-menu ----
add_folder_keys 2
e2e_require "フォルダ追加 opens the folder browser" wait_browser
e2e_screenshot browser >/dev/null
choose_in_browser Tools
e2e_expect "the browser closes" wait_browser_closed
menu_lines with-tools
e2e_expect "the added folder's sub-menu joins the menu with its line (lines $before -> $MENU_LINES)" \
  test "$MENU_LINES" -eq $((before + 1))
e2e_expect "its first entry, file2.exe before file10.exe, starts" \
  e2e_choose_until_file "$tools/file2.exe.ran" Down Down Right Return
e2e_expect "and file10.exe did not" test ! -e "$tools/file10.exe.ran"

# ---- The same folder again is refused with a box ----
add_folder_keys 3
e2e_require "フォルダ追加 opens the browser again" wait_browser
choose_in_browser Tools
box=$(e2e_wait_message_box 10 || true)
expected=$'Kanpyon\tフォルダ「C:\\Tools」は既に追加されています。'
e2e_expect "the same folder again shows the box that says so (found: ${box:-none})" test "$box" = "$expected"
e2e_screenshot refused-box >/dev/null
e2e_probe dismiss-message-box >/dev/null || true
menu_lines refused
e2e_expect "and the menu stays as it was (lines $MENU_LINES)" test "$MENU_LINES" -eq $((before + 1))

# ---- フォルダ削除: the folder chosen in the sub-menu leaves the menu ----
remove_folder_keys 3
sleep 1
menu_lines removed
e2e_expect "フォルダ削除 takes its sub-menu out (lines $MENU_LINES, at start $before)" test "$MENU_LINES" -eq "$before"

e2e_probe close >/dev/null || true
e2e_expect "the program ends after the close request" e2e_wait_program_exit 15
settings=$(e2e_settings_of "$E2E_INI" || true)
e2e_expect "the settings file has no Path1= left" bash -c "! grep -q '^Folders/Path1=' <<<\"\$1\"" _ "$settings"
e2e_expect "and keeps the user folder" grep -qxF 'System/Path=C:\Work' <<<"$settings"
e2e_expect "the folder itself is still there" test -f "$tools/file2.exe"

e2e_end
