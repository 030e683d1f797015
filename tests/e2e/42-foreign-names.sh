#!/bin/bash
# Names that code page 932 cannot write reach the real menu as they are and lead back to their
# own files: naïve.exe at the top of the user folder (beside naive.exe, the look-alike a best fit
# would make of it) and a program inside a folder 日本語と한국어 start when chosen with real keys,
# and the menu shows both captions with their real glyphs.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 42-foreign-names

user=$(e2e_unix_path 'C:\Launch')
folder='日本語と한국어'
mkdir -p "$user/$folder"
cp "$E2E_BUILD/marker.exe" "$user/naïve.exe"
cp "$E2E_BUILD/marker.exe" "$user/naive.exe"
cp "$E2E_BUILD/marker.exe" "$user/$folder/프로그램.exe"
printf '[System]\r\nPath=C:\\Launch\r\n[SelFile]\r\nAllFiles=1\r\nWebFile=0\r\nDiskFile=0\r\n' >"$E2E_INI"

e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; e2e_end; }

e2e_right_click_icon
e2e_wait_menu 10 || { e2e_fail "the menu did not open"; e2e_end; }
e2e_measure_menu menu
e2e_menu_text naive-caption naïve.exe || e2e_fail "the probe cannot draw a caption"
e2e_menu_text folder-caption "$folder" || e2e_fail "the probe cannot draw a caption"
for caption in naive-caption folder-caption; do
  read -r mismatch ink <<<"$(e2e_menu_text_mismatch menu "$caption" || true)"
  e2e_expect "the menu shows $caption.bmp as the menu font draws it ($mismatch of $ink pixels differ)" \
    test "${mismatch:-999}" -le $((ink / 50))
done
# That proves real glyphs only if the font has them: boxes for missing glyphs all look alike.
# Japanese kanji that Korean fonts lack (気, 択) must keep theirs beside Hangul.
for char in 한 국 気 択; do
  e2e_menu_text "glyph-$char" "$char" || true
done
distinct=$(for char in 한 국 気 択; do md5sum <"$E2E_DIR/glyph-$char.bmp"; done | sort -u | wc -l)
e2e_expect "the menu font draws Hangul and Japanese with glyphs of their own ($distinct of 4 distinct)" test "$distinct" -eq 4
e2e_menu_keys Escape
e2e_wait_menus_closed || e2e_fail "the menu did not close"

# The menu's top: the folder, then naive.exe ("NAIVE" sorts before "NA" and an escape), naïve.exe.
e2e_expect "naïve.exe starts when chosen" e2e_choose_until_file "$user/naïve.exe.ran" Down Down Down Return
e2e_expect "the program in $folder starts when chosen" e2e_choose_until_file "$user/$folder/프로그램.exe.ran" Down Right Return
# The choices have been handled: whatever they started has started.
e2e_answers || e2e_fail "the program does not read its messages"
e2e_expect "the look-alike naive.exe never ran" test ! -e "$user/naive.exe.ran"

e2e_end
