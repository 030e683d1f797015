#!/bin/bash
# The menu follows the user folder by itself: a program copied in after the start is in the menu
# and opens, a deleted one leaves it, and an entry renamed while its sub-menu is open changes only
# once the menu has closed. Nobody chooses the refresh command. How soon the menu follows is
# logged (under 3 s on an idle machine) and measured by bench/win32/FollowWineBench: each look
# here opens, photographs and closes the menu, which alone can take seconds on a busy machine.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 46-follows-folders

user=$(e2e_unix_path 'C:\Launch')
mkdir -p "$user/Apps"
cp "$E2E_BUILD/marker.exe" "$user/Apps/Inner.exe"
cp "$E2E_BUILD/marker.exe" "$user/Zulu.exe"
printf '[System]\r\nPath=C:\\Launch\r\n[SelFile]\r\nAllFiles=1\r\nWebFile=0\r\nDiskFile=0\r\n' >"$E2E_INI"

# The menu's lines now: Apps, Zulu.exe, メニュー設定, 機能, 情報, Kanpyon終了 and what the
# folder has gained.
menu_lines() {
  e2e_open_menu || return 1
  e2e_measure_menu "$1"
  e2e_probe dismiss-menus >/dev/null
  e2e_menu_measure lines
}

# Seconds since the epoch, with fractions.
now() { date +%s.%N; }
seconds_since() { awk -v start="$1" -v end="$(now)" 'BEGIN { printf "%.1f", end - start }'; }

# Polls the menu until a look that opened it at most $2 seconds after $3 finds $1 lines (the
# limit only ends a wait for a change that never shows); each look opens the menu and closes it
# again, which lets a waiting rebuild run.
wait_lines() {
  local want=$1 limit=$2 start=$3 lines opened
  while :; do
    opened=$(seconds_since "$start")
    awk -v s="$opened" -v l="$limit" 'BEGIN { exit !(s <= l) }' || {
      e2e_log "the menu had $lines lines, not $want, in the last look before $limit s"
      return 1
    }
    lines=$(menu_lines "look-$want") || return 1
    if [[ $lines -eq $want ]]; then
      e2e_log "the menu opened $opened s after the change had $want lines"
      return 0
    fi
  done
}

e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; e2e_end; }

before=$(menu_lines start)
e2e_expect "two entries and four fixed items at the start (found $before)" test "$before" -eq 6

# Created after the start: Alpha.exe comes second, after the folder Apps.
created=$(now)
cp "$E2E_BUILD/marker.exe" "$user/Alpha.exe"
e2e_expect "the new Alpha.exe comes into the menu by itself" wait_lines $((before + 1)) 30 "$created"
e2e_expect "the second item is the new Alpha.exe, and it opens" \
  e2e_choose_until_file "$user/Alpha.exe.ran" Down Down Return

# Deleted, with the trace it left: both leave the menu.
deleted=$(now)
rm "$user/Alpha.exe" "$user/Alpha.exe.ran"
e2e_expect "the deleted Alpha.exe leaves the menu by itself" wait_lines "$before" 30 "$deleted"

# The folder Apps renamed while its sub-menu is open (Wine reports the root's own entries, not
# those of its sub-folders): the open menu keeps what it showed. Choosing the old entry opens
# nothing (its file is gone), and the program lives on; once the menu has closed, the new name
# is there and its sub-menu opens.
e2e_open_menu || e2e_end
e2e_menu_keys Down Right
mv "$user/Apps" "$user/Tools"
# The one wait here that no state ends: a rebuild must not come while the menu is open, so the
# menu is given time for the quiet time and a rebuild several times over.
sleep 1.5
e2e_expect "the menu is still open after the rename" e2e_wait_menu 1
e2e_menu_keys Return
e2e_wait_menus_closed || e2e_fail "the menu did not close"
e2e_expect "the program runs on" e2e_answers
e2e_expect "the entry chosen from the open menu was the old one (nothing ran)" \
  test -z "$(find "$user" -name '*.ran')"
closed=$(now)
e2e_expect "after the menu closed, the renamed folder's sub-menu opens its program" \
  e2e_choose_until_file "$user/Tools/Inner.exe.ran" Down Right Return
e2e_log "renamed entry chosen $(seconds_since "$closed") s after the menu closed"

e2e_end
