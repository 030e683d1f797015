#!/bin/bash
# Choosing an entry with real keys: open mode starts the program, icon mode puts its 32 x 32 icon
# on white on the clipboard, and the icon sheet has one cell per own icon of the build, read back
# by the probe while Kanpyon runs.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 50-item-actions

# The user folder: the marker first in the menu, nine more programs and two text files, which
# share one image. Eleven own icons make a sheet of two rows.
user=$(e2e_unix_path 'C:\U')
mkdir -p "$user"
cp "$E2E_BUILD/marker.exe" "$user/A-marker.exe"
for n in 1 2 3 4 5 6 7 8 9; do cp "$E2E_BUILD/marker.exe" "$user/B$n.exe"; done
echo one >"$user/c.txt"
echo two >"$user/d.txt"
ran=$user/A-marker.exe.ran
printf '[System]\r\nPath=C:\\U\r\n[SelFile]\r\nAllFiles=1\r\nWebFile=0\r\nDiskFile=0\r\n' >"$E2E_INI"

e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the tray icon did not appear"; e2e_end; }

# Opens the tray menu and presses the keys in it.

# From the bottom of the menu: Kanpyon終了, 情報, then 機能 with its three items.
ICON_MODE=(Up Up Up Right Down Return)
ICON_SHEET=(Up Up Up Right Down Down Return)
FIRST_ENTRY=(Down Return)

# Checks the probe's clipboard .bmp ("icon", or "sheet:N" for N icons) and prints what it saw.
bmp_check() {
  python3 - "$@" <<'PY'
import struct, sys
path, check = sys.argv[1], sys.argv[2]
data = open(path, "rb").read()
offset = struct.unpack_from("<I", data, 10)[0]
width, height = struct.unpack_from("<ii", data, 18)
rows = abs(height)
def px(x, y):
    row = y if height < 0 else rows - 1 - y
    b, g, r = data[offset + 4 * (row * width + x): offset + 4 * (row * width + x) + 3]
    return (r, g, b)
white = (255, 255, 255)
def coloured(x0, y0, w, h):
    return sum(px(x, y) != white for y in range(y0, y0 + h) for x in range(x0, x0 + w))
if check == "icon":
    corners = [px(0, 0), px(width - 1, 0), px(0, rows - 1), px(width - 1, rows - 1)]
    ok = width == 32 and rows == 32 and all(c == white for c in corners) and coloured(0, 0, 32, 32) > 0
    print(f"{width}x{rows} corners {corners} coloured {coloured(0, 0, width, rows)}")
elif check.startswith("sheet:"):
    icons = int(check.split(":")[1])
    cells = [coloured(32 * (k % 10), 32 * (k // 10), 32, 32) for k in range(10 * (rows // 32))]
    ok = width == 320 and all(c > 0 for c in cells[:icons]) and all(c == 0 for c in cells[icons:])
    print(f"{width}x{rows} coloured pixels per cell {cells}")
sys.exit(0 if ok else 1)
PY
}

# ---- Open mode ----
e2e_choose "${FIRST_ENTRY[@]}" || e2e_end
e2e_expect "open mode started the chosen program" e2e_wait_file "$ran"
e2e_expect "Kanpyon runs on after the open" e2e_program_running

# ---- Icon mode ----
rm -f "$ran"
e2e_choose "${ICON_MODE[@]}" || e2e_end
e2e_choose "${FIRST_ENTRY[@]}" || e2e_end
icon=$E2E_DIR/icon.bmp
size=$(e2e_wait_clipboard_change "$icon" '' || true)
e2e_expect "the clipboard holds a 32 x 32 bitmap (probe: ${size:-nothing})" test "$(echo $size)" = "32 32"
if [[ -f $icon ]]; then
  verdict=$(bmp_check "$icon" icon) && good=true || good=false
  e2e_expect "icon pixels on a white background ($verdict)" $good
fi
e2e_answers || e2e_fail "the program does not read its messages"
e2e_expect "icon mode did not start the program" test ! -e "$ran"

# ---- The icon sheet: 10 programs and the first text file make 23 images, so (23 - 11) / 10 rounded up = 2 rows ----
e2e_choose "${ICON_SHEET[@]}" || e2e_end
sheet=$E2E_DIR/sheet.bmp
size=$(e2e_wait_clipboard_change "$sheet" "32 32" || true)
e2e_expect "the sheet is 320 x 64 (probe: ${size:-nothing})" test "$(echo $size)" = "320 64"
if [[ -f $sheet ]]; then
  verdict=$(bmp_check "$sheet" sheet:11) && good=true || good=false
  e2e_expect "eleven cells hold an icon, the other nine are white ($verdict)" $good
fi
e2e_screenshot after-sheet >/dev/null

e2e_end
