#!/bin/bash
# A settings file edited by hand with quoted values, as the profile functions read them: the
# quotes go, so the user folder with a blank in its name is kept and listed, AllFiles="0" turns
# the filter on and Kind01="TXT" lets text files through; the close keeps the hand-written lines.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 08-quoted-values

user=$(e2e_unix_path 'C:\My Dir')
mkdir -p "$user"
cp "$E2E_BUILD/marker.exe" "$user/Tool.exe"
echo notes >"$user/notes.TXT"
echo letter >"$user/letter.doc"
printf '%s\r\n' '[System]' 'Path="C:\My Dir"' '[SelFile]' 'AllFiles="0"' "ExeFile='1'" 'Kind01="TXT"' \
  'WebFile=0' 'DiskFile=0' >"$E2E_INI"

e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; e2e_end; }

e2e_right_click_icon
if e2e_wait_menu 10; then
  e2e_measure_menu menu
  # Tool.exe and notes.TXT, then メニュー設定, 機能, 情報 and Kanpyon終了; letter.doc is filtered out.
  e2e_expect "the two entries the filter lets through and four fixed items show (found $(e2e_menu_measure lines))" \
    test "$(e2e_menu_measure lines)" -eq 6
  e2e_menu_keys Down Return
  e2e_expect "the first item is Tool.exe from the quoted folder" e2e_wait_file "$user/Tool.exe.ran"
else
  e2e_fail "the menu did not open"
fi

e2e_probe close >/dev/null || true
e2e_expect "the program ends on close" e2e_wait_program_exit 15
for line in 'Path="C:\My Dir"' 'AllFiles="0"' "ExeFile='1'" 'Kind01="TXT"'; do
  e2e_expect "the close kept the line $line" grep -qxF "$line"$'\r' "$E2E_INI"
done
{
  echo 'System/Path="C:\My Dir"'
  echo 'SelFile/AllFiles="0"'
  echo "SelFile/ExeFile='1'"
  printf 'SelFile/%s=1\n' LnkFile UrlFile NonFile
  echo 'SelFile/WebFile=0'
  echo 'SelFile/DiskFile=0'
  echo 'SelFile/Kind01="TXT"'
  for n in $(seq -w 2 20); do echo "SelFile/Kind$n="; done
} >"$E2E_DIR/settings.expected"
e2e_expect "the file holds all 28 keys" e2e_settings_are "$E2E_INI" "$E2E_DIR/settings.expected"

e2e_end
