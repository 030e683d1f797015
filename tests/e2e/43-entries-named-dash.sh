#!/bin/bash
# Entries named "-": a folder "-", a shortcut "-.lnk" and an internet shortcut "-.url" (whose
# captions drop the extension), and a file "-" in the folder. Each shows as an entry with its
# caption and image, none is taken for a separator line or hidden by the menu's reduction, the
# folder keeps its sub-menu, and choosing one acts on it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 43-entries-named-dash

dash=$(e2e_unix_path 'C:\D')
mkdir -p "$dash/-" "$dash/Tools"
cp "$E2E_BUILD/marker.exe" "$dash/-/Inner.exe"
echo dash >"$dash/-/-"
cp "$E2E_BUILD/marker.exe" "$dash/Tools/Linked.exe"
printf '[InternetShortcut]\r\nURL=http://example.com/\r\n' >"$dash/-.url"
e2e_probe shortcut 'C:\D\Tools\Linked.exe' 'C:\D\-.lnk' >/dev/null ||
  e2e_fail "the probe could not make the shortcut C:\\D\\-.lnk"
printf '[System]\r\nPath=C:\\D\r\n[SelFile]\r\nAllFiles=1\r\nWebFile=0\r\nDiskFile=0\r\n' >"$E2E_INI"

# The menu's top, in order: the folder "-", the folder Tools, "-" (the .url), "-" (the .lnk).
EXPECTED_LINES=8  # those four, メニュー設定, 機能, 情報 and Kanpyon終了

e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; e2e_end; }

e2e_open_menu || e2e_end
e2e_measure_menu_with_images menu
e2e_expect "the four entries and four fixed items show (found $(e2e_menu_measure lines))" \
  test "$(e2e_menu_measure lines)" -eq "$EXPECTED_LINES"
e2e_expect "every item shows its image (found $(e2e_menu_measure imaged))" \
  test "$(e2e_menu_measure imaged)" -eq "$EXPECTED_LINES"
e2e_expect "one separator after the entries and one before the exit (found $(e2e_menu_measure separators))" \
  test "$(e2e_menu_measure separators)" -eq 2
e2e_menu_keys Escape
e2e_wait_menus_closed || e2e_fail "the menu did not close"

e2e_expect "the folder \"-\" opens its sub-menu, whose program runs" e2e_choose_until_file "$dash/-/Inner.exe.ran" Down Right Return
e2e_expect "the shortcut \"-\" can be chosen and starts its target" \
  e2e_choose_until_file "$dash/Tools/Linked.exe.ran" Down Down Down Down Return

# Icon mode, from the bottom of the menu: 機能, then アイコンゲット. The file "-" in the folder's
# sub-menu, after Inner.exe, copies its icon.
e2e_choose Up Up Up Right Down Return || e2e_end
e2e_choose Down Right Down Return || e2e_end
icon=$E2E_DIR/icon.bmp
size=$(e2e_wait_clipboard_change "$icon" '' || true)
e2e_expect "the file \"-\" can be chosen: its icon is on the clipboard (probe: ${size:-nothing})" \
  test "$(echo $size)" = "32 32"

e2e_end
