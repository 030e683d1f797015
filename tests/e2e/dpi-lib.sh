# shellcheck shell=bash
# The display scaling scenarios: the program at one system dpi (LogPixels), on a screen of 1024 x
# 768 pixels grown by the same factor, so every scale shows the same menu layout. Sourced after
# lib.sh and dialog-lib.sh; the scenario calls dpi_scenario NAME DPI.
#
# It checks, as a user would see them: the menu of a user folder with 60 entries lies within the
# screen in its three columns; its images (the program's own and the shell's) have the size of
# the scale; the settings dialog shows every control whole; a user folder of 600 entries gives
# one column within the screen whose last item, Kanpyon終了, is reached and chosen with the
# mouse. The user guide's pictures of the scale are kept as build/guide/scale-PERCENT-*.png.

DPI_ASSETS=$E2E_ROOT/assets

# A value of 96 dpi at this scenario's dpi, rounded to the nearest pixel.
dpi_px() { echo $((($1 * DPI + 48) / 96)); }

# Sets the system dpi of the scenario's fresh prefix, before any Wine program reads it: Wine takes
# it from HKEY_CURRENT_USER\Control Panel\Desktop, value LogPixels.
dpi_set_prefix() {
  python3 - "$E2E_PREFIX/user.reg" "$1" <<'PY'
import sys
path, dpi = sys.argv[1], int(sys.argv[2])
text = open(path, encoding="utf-8", errors="surrogateescape").read()
section = text.index("[Control Panel\\\\Desktop]")
after_time = text.index("\n", text.index("\n", section) + 1) + 1  # the header, then its #time line
text = text[:after_time] + '"LogPixels"=dword:%08x\n' % dpi + text[after_time:]
open(path, "w", encoding="utf-8", errors="surrogateescape").write(text)
PY
}

# Measures the docked icon's window in tray.png against the art ART into tray-measures.txt.
dpi_tray_icon_measure() {
  local geometry
  geometry=$(awk '/\("explorer\.exe"/ && $(NF - 1) !~ /^1x1/ && $(NF - 1) !~ /^200x/ { print $(NF - 1), $NF }' \
    "$E2E_DIR/tree.txt" | tail -n1)
  local size=${geometry%% *} at=${geometry##* }
  local w=${size%%x*} rest=${size#*x}
  local h=${rest%%+*}
  at=${at#+}
  python3 "$E2E_ROOT/tests/e2e/tray_shot.py" "$E2E_DIR/tray.png" "${at%%+*}" "${at#*+}" "$w" "$h" "$1" \
    >"$E2E_DIR/tray-measures.txt"
  e2e_log "tray icon window $geometry: $(tr '\n' ' ' <"$E2E_DIR/tray-measures.txt")"
}
dpi_tray_measure() { awk -v name="$1" '$1 == name { $1 = ""; print substr($0, 2) }' "$E2E_DIR/tray-measures.txt"; }

# The open menus' places, "X Y W H" a line, in the order the probe lists them.
dpi_menus() { e2e_probe windows all | awk -F'\t' '$3 == "visible" && $8 == "#32768" { print $4, $5, $6, $7 }'; }

# Waits for a second open menu (a sub-menu) and sets SUB_X, SUB_Y, SUB_W and SUB_H to it.
dpi_wait_sub_menu() {
  local line
  for _ in $(seq 25); do
    line=$(dpi_menus | awk -v x="$E2E_MENU_X" -v y="$E2E_MENU_Y" '$1 != x || $2 != y { print; exit }')
    if [[ -n $line ]]; then
      read -r SUB_X SUB_Y SUB_W SUB_H <<<"$line"
      e2e_log "sub-menu at $SUB_X $SUB_Y $SUB_W $SUB_H"
      return 0
    fi
    sleep 0.2
  done
  return 1
}

# True when the rectangle X Y W H lies on the screen.
dpi_on_screen() { (($1 >= 0 && $2 >= 0 && $1 + $3 <= SCREEN_W && $2 + $4 <= SCREEN_H)); }

# Measures the open sub-menu (SUB_*) into NAME.png and sub-measures.txt.
dpi_measure_sub_menu() {
  e2e_wait_still "$SUB_X" "$SUB_Y" "$SUB_W" "$SUB_H" || true
  local shot
  shot=$(e2e_screenshot "$1")
  python3 "$E2E_ROOT/tests/e2e/menu_shot.py" "$shot" "$SUB_X" "$SUB_Y" "$SUB_W" "$SUB_H" "$IMAGE_SIZE" \
    >"$E2E_DIR/sub-measures.txt"
  e2e_log "sub-menu measures: $(tr '\n' ' ' <"$E2E_DIR/sub-measures.txt")"
}
# The number of pictures in the measured sub-menu's image column.
dpi_sub_images() { grep -c '^image ' "$E2E_DIR/sub-measures.txt" || true; }
# Every picture of the measured sub-menu is a shell icon of the size SIZE: no wider and no
# higher, and at least four fifths as high (a 16-pixel icon at 150 % would be two thirds).
dpi_sub_icons_are() {
  local faults
  faults=$(awk -v size="$1" '$1 == "image" && ($2 > size || $3 > size || 5 * $3 < 4 * size) { print $2 "x" $3 }' \
    "$E2E_DIR/sub-measures.txt")
  [[ -z $faults ]] || { e2e_log "icons not of ${1} pixels: $faults"; return 1; }
}
# Every image of the measured sub-menu is W x H.
dpi_sub_images_are() {
  local found
  found=$(awk '$1 == "image" { print $2 "x" $3 }' "$E2E_DIR/sub-measures.txt" | sort -u | paste -sd' ')
  [[ $found == "$1x$2" ]] || { e2e_log "images found: $found, expected $1x$2"; return 1; }
}

# The settings dialog's client area as "W H" (with no window manager the X window is it).
dpi_dialog_size() {
  xwininfo -root -tree 2>/dev/null | grep -F "\"$DIALOG_CAPTION\"" | head -n1 | awk '{ split($(NF - 1), size, /[x+]/); print size[1], size[2] }'
}

# The settings dialog's window handle.
dpi_dialog_handle() {
  e2e_probe windows | awk -F'\t' -v title="$DIALOG_CAPTION" '$8 == "#32770" && $9 == title { print $1; exit }'
}

# Every control of the settings dialog is shown whole (see dialog_check.py).
dpi_dialog_whole() {
  local dialog
  dialog=$(dpi_dialog_handle)
  [[ -n $dialog ]] || { e2e_log "no settings dialog"; return 1; }
  e2e_probe controls "$dialog" "$(dpi_px 12)" >"$E2E_DIR/controls.txt"
  if ! python3 "$E2E_ROOT/tests/e2e/dialog_check.py" "$E2E_DIR/controls.txt" "$DIALOG_X" "$DIALOG_Y" "$DIALOG_W" \
    "$DIALOG_H" "$DPI" >"$E2E_DIR/controls-faults.txt"; then
    e2e_log "dialog faults: $(tr '\n' ';' <"$E2E_DIR/controls-faults.txt")"
    return 1
  fi
}

BEHAVIOUR_CAPTION='動作の設定'

# The 「動作の設定」 dialog at this scale: opened from メニュー設定 (the item above its last), its
# client area grown with the scale, every control whole; its picture goes to the user guide.
dpi_behaviour_dialog() {
  e2e_right_click_icon
  e2e_require "the menu opens for the behaviour dialog" e2e_wait_menu 10
  e2e_menu_keys Up Up Up Up Right Up Up Return
  e2e_require "the behaviour dialog opens" e2e_wait_for 10 window_place "$BEHAVIOUR_CAPTION"
  sleep 0.5
  local place x y w h handle
  place=$(window_place "$BEHAVIOUR_CAPTION")
  read -r x y <<<"$place"
  w=$(dpi_px 308)
  h=$(dpi_px 147)
  e2e_screenshot behaviour-screen >/dev/null
  convert "$E2E_DIR/behaviour-screen.png" -crop "${w}x$h+$x+$y" +repage "$E2E_DIR/behaviour.png"
  e2e_guide_picture "$E2E_DIR/behaviour.png" "scale-$PERCENT-behaviour"
  local size
  size=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$BEHAVIOUR_CAPTION\"" | head -n1 | awk '{ split($(NF - 1), size, /[x+]/); print size[1], size[2] }')
  e2e_expect "the behaviour dialog's client area is $w x $h (found $size)" test "$size" == "$w $h"
  handle=$(e2e_probe windows | awk -F'\t' -v title="$BEHAVIOUR_CAPTION" '$8 == "#32770" && $9 == title { print $1; exit }')
  e2e_probe controls "$handle" "$(dpi_px 12)" >"$E2E_DIR/behaviour-controls.txt"
  e2e_expect "every control of the behaviour dialog is whole" \
    python3 "$E2E_ROOT/tests/e2e/dialog_check.py" "$E2E_DIR/behaviour-controls.txt" "$x" "$y" "$w" "$h" "$DPI"
  # キャンセル, at 227 + 10, 114 + 10 of 96 dpi.
  xdotool mousemove $((x + $(dpi_px 237))) $((y + $(dpi_px 124))) click 1
  e2e_expect "the behaviour dialog closes with キャンセル" e2e_wait_for 10 bash -c "! xwininfo -root -tree | grep -qF '\"$BEHAVIOUR_CAPTION\"'"
  sleep 1
}

# Clicks the bottom scroll arrow of the open menu that many times: each click scrolls the menu
# by one item (under Windows resting the pointer there scrolls too).
dpi_scroll_down() {
  xdotool mousemove "$((E2E_MENU_X + E2E_MENU_W / 2))" "$((E2E_MENU_Y + E2E_MENU_H - 4))" click --repeat "$1" --delay 20 1
}

# True when two pictures of the scenario's folder differ.
# compare exits 1 for pictures that differ and 2 when it cannot compare them.
dpi_differ() {
  local status=0
  compare -metric AE "$E2E_DIR/$1" "$E2E_DIR/$2" null: 2>/dev/null || status=$?
  ((status == 1))
}

dpi_write_settings() {
  printf '[System]\r\nPath=%s\r\n[SelFile]\r\nAllFiles=1\r\nWebFile=1\r\nDiskFile=0\r\n' "$1" >"$E2E_INI"
}

dpi_scenario() {
  local name=$1
  DPI=$2
  PERCENT=$((DPI * 100 / 96))
  SCREEN_W=$(dpi_px 1024)
  SCREEN_H=$(dpi_px 768)
  E2E_SCREEN=${SCREEN_W}x${SCREEN_H}x24
  E2E_TRAY_HEIGHT=$(dpi_px 32)
  e2e_begin "$name"
  dpi_set_prefix "$DPI"
  local small=$(((16 * DPI + 48) / 96))
  IMAGE_SIZE=$((18 * small / 16))

  # Sixty entries: a folder of three documents and 59 documents.
  local sixty many n
  sixty=$(e2e_unix_path 'C:\Sixty')
  mkdir -p "$sixty/Docs"
  for n in 1 2 3; do echo doc >"$sixty/Docs/note$n.txt"; done
  for n in $(seq -w 1 59); do echo doc >"$sixty/file$n.txt"; done
  many=$(e2e_unix_path 'C:\Many')
  mkdir -p "$many"
  for n in $(seq -w 1 600); do echo doc >"$many/entry$n.txt"; done
  dpi_write_settings 'C:\Sixty'

  e2e_start_program || e2e_end
  e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; e2e_end; }
  # The tray shows the icon drawn at the small-icon size, pixel for pixel as drawn in assets/,
  # once Wine has painted it into its docked window.
  local icon_art=$DPI_ASSETS/Kanpyon$small.txt
  [[ $small -eq 32 ]] && icon_art=$DPI_ASSETS/Kanpyon.txt
  # Where the panel resized the icon's window after Wine had drawn it, the old picture stays
  # beside the new one (the window shows its parent's background only where X clears it): the
  # screen is exposed anew, every window cleared and painted, before each look after the first.
  dpi_tray_icon_drawn() {
    [[ ! -f $E2E_DIR/tray.png ]] || xrefresh || true
    e2e_screenshot tray >/dev/null
    dpi_tray_icon_measure "$icon_art"
    [[ $(dpi_tray_measure same) -eq 1 ]]
  }
  e2e_wait_until 25 dpi_tray_icon_drawn || true
  e2e_expect "the tray icon measures $(python3 "$E2E_ROOT/tests/e2e/art_box.py" "$icon_art" 0) pixels" \
    test "$(dpi_tray_measure box)" == "$(python3 "$E2E_ROOT/tests/e2e/art_box.py" "$icon_art" 0)"
  e2e_expect "and shows no black below its pole" test "$(dpi_tray_measure black)" -eq 0
  e2e_expect "and is the art of ${small} pixels, pixel for pixel" test "$(dpi_tray_measure same)" -eq 1

  e2e_right_click_icon
  e2e_require "the menu opens" e2e_wait_menu 10
  e2e_measure_menu menu
  e2e_guide_picture "$E2E_DIR/menu-crop.png" "scale-$PERCENT-menu"
  e2e_expect "the menu of 60 entries lies on the screen ($E2E_MENU_X $E2E_MENU_Y $E2E_MENU_W $E2E_MENU_H)" \
    dpi_on_screen "$E2E_MENU_X" "$E2E_MENU_Y" "$E2E_MENU_W" "$E2E_MENU_H"
  e2e_expect "in three columns (bars found: $(e2e_menu_measure bars))" test "$(e2e_menu_measure bars)" -eq 2

  # The folder Docs comes first; resting the pointer on it opens it with nothing selected, and
  # its documents show the shell's small icon of this dpi.
  xdotool mousemove "$((E2E_MENU_X + E2E_MENU_W / 8))" "$((E2E_MENU_Y + 3 + IMAGE_SIZE / 2))"
  e2e_require "the sub-menu Docs opens" dpi_wait_sub_menu
  dpi_measure_sub_menu docs
  e2e_expect "Docs shows three documents, each with an image" test "$(dpi_sub_images)" -eq 3
  e2e_expect "the shell's icons are the ${small}-pixel ones" dpi_sub_icons_are "$small"
  e2e_menu_keys Escape Escape
  e2e_wait_menus_closed || e2e_fail "the menus did not close"

  # 情報 holds four items with the open book, drawn for this scale.
  local book
  case $DPI in
    96) book=$(python3 "$E2E_ROOT/tests/e2e/art_box.py" "$DPI_ASSETS/BaseImages.txt" 1) ;;
    144) book=$(python3 "$E2E_ROOT/tests/e2e/art_box.py" "$DPI_ASSETS/BaseImages150.txt" 1) ;;
    192) book=$(python3 "$E2E_ROOT/tests/e2e/art_box.py" "$DPI_ASSETS/BaseImages.txt" 1 2) ;;
  esac
  e2e_right_click_icon
  e2e_require "the menu opens again" e2e_wait_menu 10
  e2e_menu_keys Up Up Right
  e2e_require "the sub-menu 情報 opens" dpi_wait_sub_menu
  dpi_measure_sub_menu information
  e2e_expect "情報 shows four items with images" test "$(dpi_sub_images)" -eq 4
  # shellcheck disable=SC2086
  e2e_expect "the book measures $book pixels" dpi_sub_images_are $book
  e2e_menu_keys Escape Escape
  e2e_wait_menus_closed || e2e_fail "the menus did not close"

  # The settings dialog at this scale.
  e2e_right_click_icon
  e2e_require "the menu opens for the dialog" e2e_wait_menu 10
  e2e_menu_keys Up Up Up Up Right Return
  e2e_require "the settings dialog opens" wait_dialog
  DIALOG_W=$(dpi_px 268)
  DIALOG_H=$(dpi_px 234)
  e2e_screenshot dialog-screen >/dev/null
  convert "$E2E_DIR/dialog-screen.png" -crop "${DIALOG_W}x$DIALOG_H+$DIALOG_X+$DIALOG_Y" +repage "$E2E_DIR/dialog.png"
  e2e_guide_picture "$E2E_DIR/dialog.png" "scale-$PERCENT-dialog"
  e2e_expect "the dialog's client area is $DIALOG_W x $DIALOG_H (found $(dpi_dialog_size))" \
    test "$(dpi_dialog_size)" == "$DIALOG_W $DIALOG_H"
  e2e_expect "every control of the dialog is whole" dpi_dialog_whole
  click_dialog $(($(dpi_px 88) + 10)) $(($(dpi_px 204) + 10))  # 戻る
  e2e_expect "the dialog closes with 戻る" wait_dialog_closed
  dpi_behaviour_dialog

  # Six hundred entries: one column on the screen, its last item chosen with the mouse.
  e2e_probe close >/dev/null
  e2e_require "the program ends on close" e2e_wait_program_exit 15
  dpi_write_settings 'C:\Many'
  e2e_start_program || e2e_end
  e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock after the restart"; e2e_end; }
  e2e_right_click_icon
  e2e_require "the menu of 600 entries opens" e2e_wait_menu 10
  e2e_measure_menu many
  e2e_expect "the menu of 600 entries lies on the screen ($E2E_MENU_X $E2E_MENU_Y $E2E_MENU_W $E2E_MENU_H)" \
    dpi_on_screen "$E2E_MENU_X" "$E2E_MENU_Y" "$E2E_MENU_W" "$E2E_MENU_H"
  e2e_expect "in one column (bars found: $(e2e_menu_measure bars))" test "$(e2e_menu_measure bars)" -eq 0
  # The scroll arrow moves the menu under the mouse. Under Wine it stops at the separator after
  # the entries (Wine scrolls by selecting the item under the arrow, and a separator cannot be
  # selected; Windows scrolls on a timer and goes on), so End brings the last item into view.
  dpi_scroll_down 50
  e2e_measure_menu many-scrolled
  e2e_expect "clicks on the scroll arrow scroll the menu" dpi_differ many-crop.png many-scrolled-crop.png
  e2e_menu_keys End
  e2e_measure_menu many-end
  # The end of the long menu, as far up as 14 rows.
  local rows=$((14 * (IMAGE_SIZE + 2)))
  convert "$E2E_DIR/many-end-crop.png" -gravity south -crop "${E2E_MENU_W}x$rows+0+0" +repage "$E2E_DIR/many-end-bottom.png"
  e2e_guide_picture "$E2E_DIR/many-end-bottom.png" "scale-$PERCENT-long-menu"
  xdotool mousemove "$((E2E_MENU_X + E2E_MENU_W / 2))" "$((E2E_MENU_Y + $(e2e_menu_measure last_item)))" click 1
  e2e_expect "choosing the last item with the mouse ends the program" e2e_wait_program_exit 15
  e2e_settings_with 'System/Path=C:\Many' >"$E2E_DIR/settings.expected"
  e2e_expect "and writes the settings with the folder of 600 entries" e2e_settings_are "$E2E_INI" "$E2E_DIR/settings.expected"
  e2e_end
}
