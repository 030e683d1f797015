#!/bin/bash
# A user folder made on the Unix side of the Wine drive stands at the top of the real menu:
# folders first, then programs, internet shortcuts, shortcuts and other files, each kind by
# name, every item with its image; a sub-folder opens as a sub-menu; a file hidden through Wine
# is left out; a restart shows a file added since. The programs are copies of the marker, so
# choosing the n-th item with the keyboard shows by which copy ran what stands at that place.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 40-user-folder-menu

user=$(e2e_unix_path 'C:\Launch')
# Made in an order unlike the menu's, so the menu's order is the program's own.
mkdir -p "$user/Empty" "$user/Apps"
echo notes >"$user/zeta.txt"
cp "$E2E_BUILD/marker.exe" "$user/Beta.exe"
printf '[InternetShortcut]\r\nURL=http://example.com/\r\n' >"$user/Home.url"
cp "$E2E_BUILD/marker.exe" "$user/alpha.exe"
echo shortcut >"$user/Tool.lnk"
echo readme >"$user/readme.TXT"
cp "$E2E_BUILD/marker.exe" "$user/Apps/Inner.exe"
echo inner >"$user/Apps/notes.txt"
# Apex.exe would be the fourth item, between alpha.exe and Beta.exe, were it not hidden.
cp "$E2E_BUILD/marker.exe" "$user/Apex.exe"
wine cmd /c 'attrib +h C:\Launch\Apex.exe' </dev/null >"$E2E_DIR/attrib-set.stdout" 2>"$E2E_DIR/attrib-set.stderr"
wine cmd /c 'attrib C:\Launch\Apex.exe' </dev/null >"$E2E_DIR/attrib.stdout" 2>"$E2E_DIR/attrib.stderr"
# attrib prints the attribute letters before the path: "A   H        C:\Launch\Apex.exe".
e2e_expect "Wine marks Apex.exe hidden" grep -Eq '^[^:]*H.*Apex\.exe' "$E2E_DIR/attrib.stdout"

printf '[System]\r\nPath=C:\\Launch\r\n[SelFile]\r\nAllFiles=1\r\nWebFile=0\r\nDiskFile=0\r\n' >"$E2E_INI"

# The menu's top, in order: Apps, Empty, alpha.exe, Beta.exe, Home, Tool, readme.TXT, zeta.txt.
EXPECTED_LINES=12  # those eight, メニュー設定, 機能, 情報 and Kanpyon終了

ran_only() {
  local found
  found=$(cd "$user" && find . -name '*.ran' | LC_ALL=C sort | paste -sd' ')
  [[ $found == "$*" ]] || { e2e_log "traces found: $found"; return 1; }
}

e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; e2e_end; }

e2e_open_menu || e2e_end
e2e_measure_menu_with_images menu
e2e_expect "the eight entries and four fixed items show (found $(e2e_menu_measure lines))" \
  test "$(e2e_menu_measure lines)" -eq "$EXPECTED_LINES"
e2e_expect "every item shows its image (found $(e2e_menu_measure imaged))" test "$(e2e_menu_measure imaged)" -eq "$EXPECTED_LINES"
e2e_expect "one separator after the entries and one before the exit (found $(e2e_menu_measure separators))" \
  test "$(e2e_menu_measure separators)" -eq 2
e2e_menu_keys Escape
e2e_wait_menus_closed || e2e_fail "the menu did not close"

e2e_expect "the third item is alpha.exe" e2e_choose_until_file "$user/alpha.exe.ran" Down Down Down Return
e2e_expect "the fourth item is Beta.exe, the hidden Apex.exe is not listed" \
  e2e_choose_until_file "$user/Beta.exe.ran" Down Down Down Down Return
e2e_expect "the first item Apps opens as a sub-menu holding Inner.exe" \
  e2e_choose_until_file "$user/Apps/Inner.exe.ran" Down Right Return
# The choices have been handled: whatever they started has started.
e2e_answers || e2e_fail "the program does not read its messages"
e2e_expect "only the chosen programs ran" ran_only ./Apps/Inner.exe.ran ./Beta.exe.ran ./alpha.exe.ran

# A restart reads the folder again: a program added meanwhile comes first among the programs.
e2e_probe close >/dev/null
e2e_expect "the program ends on close" e2e_wait_program_exit 15
cp "$E2E_BUILD/marker.exe" "$user/Aardvark.exe"
# The traces the markers left (name.exe.ran) are files of the folder too now, listed last.
traces=$(find "$user" -maxdepth 1 -name '*.ran' | wc -l)
e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock after the restart"; e2e_end; }
e2e_expect "after the restart the third item is the new Aardvark.exe" \
  e2e_choose_until_file "$user/Aardvark.exe.ran" Down Down Down Return
e2e_open_menu && {
  e2e_measure_menu menu-after-restart
  e2e_expect "Aardvark.exe and $traces traces more after the restart (found $(e2e_menu_measure lines))" \
    test "$(e2e_menu_measure lines)" -eq $((EXPECTED_LINES + 1 + traces))
  e2e_menu_keys Escape
}

e2e_end
