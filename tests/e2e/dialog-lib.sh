# Helpers for the settings dialog scenarios; sourced after lib.sh.

DIALOG_CAPTION='表示MENU指定'
GUIDE_BACKGROUND='#3a6ea5'

# Prints the screen place "X Y" of the top-level window with that caption (with no window
# manager the X window is the client area); false while there is none.
window_place() {
  local line
  line=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$1\"" | head -n1 || true)
  [[ -n $line ]] || return 1
  awk '{ split($NF, at, "+"); print at[2], at[3] }' <<<"$line"
}

# Sets DIALOG_X and DIALOG_Y to the settings dialog's place; false while there is none.
dialog_place() {
  local place
  place=$(window_place "$DIALOG_CAPTION") || return 1
  read -r DIALOG_X DIALOG_Y <<<"$place"
}

# The X window is mapped before the dialog has its controls and the focus: it has them once it
# is the foreground window.
wait_dialog() { e2e_wait_until 50 dialog_place && e2e_wait_foreground '#32770'; }

# Once it is gone the program finishes the command before it reads its messages again.
dialog_gone() { ! dialog_place; }
wait_dialog_closed() { e2e_wait_until 50 dialog_gone && e2e_answers; }

# The probe lists the dialog itself among the message boxes (both are of class #32770): only the
# one titled "エラー" is the error box.
no_error_box() { ! (e2e_probe message-boxes || true) | grep -qF $'\tエラー\t'; }
wait_no_error_box() { e2e_wait_until 25 no_error_box; }

# Saves the dialog's client area as $E2E_DIR/NAME.png and prints the path.
dialog_screenshot() {
  local shot
  shot=$(e2e_screenshot "$1-screen")
  convert "$shot" -crop "268x234+$DIALOG_X+$DIALOG_Y" +repage "$E2E_DIR/$1.png"
  echo "$E2E_DIR/$1.png"
}

# A click at a point of the dialog's client area; the pointer stays there, so keys reach it.
# Keys typed next come after the click in the program's input, so it has taken the click first.
click_dialog() { xdotool mousemove $((DIALOG_X + $1)) $((DIALOG_Y + $2)) click 1; }

# Row n of the grid: the grid lies at x 169, inside a 2-pixel edge, below a header row, its
# rows 21 pixels apart.
click_row() { click_dialog 200 $((2 + 21 * $1 + 10)); }
click_file_choice() { click_dialog 40 112; }  # "ファイル指定"

# Opens the tray menu and walks it with keys.
menu_keys() {
  e2e_right_click_icon
  e2e_require "the tray menu opens" e2e_wait_menu 10
  e2e_menu_keys "$@"
}

# Opens "メニュー設定" and walks on with keys. The user folder's entries stand first (their
# count is the first argument), then "お気に入り", then "メニュー設定".
settings_keys() {
  local entries=$1
  shift
  local downs=() n
  for n in $(seq $((entries + 2))); do downs+=(Down); done
  menu_keys "${downs[@]}" Right "$@"
}

# Saves the open menus (the menu and its open sub-menus) on a plain background as
# $E2E_DIR/NAME.png and prints the path.
menus_screenshot() {
  local shot windows
  shot=$(e2e_screenshot "$1-screen")
  windows=$(e2e_probe windows all | awk -F'\t' '$3 == "visible" && $8 == "#32768" { print $4, $5, $6, $7 }')
  [[ -n $windows ]] || return 1
  local left=100000 top=100000 right=0 bottom=0 x y w h
  while read -r x y w h; do
    ((x < left)) && left=$x
    ((y < top)) && top=$y
    ((x + w > right)) && right=$((x + w))
    ((y + h > bottom)) && bottom=$((y + h))
  done <<<"$windows"
  local layers=()
  while read -r x y w h; do
    layers+=(\( "$shot" -crop "${w}x$h+$x+$y" +repage \) -geometry "+$((x - left))+$((y - top))" -composite)
  done <<<"$windows"
  convert -size "$((right - left))x$((bottom - top))" "xc:$GUIDE_BACKGROUND" "${layers[@]}" "$E2E_DIR/$1.png"
  echo "$E2E_DIR/$1.png"
}

# Enter or Esc in the settings dialog: the pointer goes to an empty spot of it first.
dialog_key() {
  e2e_require "the settings dialog opens for the chosen folder" wait_dialog
  click_dialog 140 30
  xdotool key "$1"
  e2e_require "the dialog closes" wait_dialog_closed
}

# ---- The folder browser of 任意フォルダ指定 ----

BROWSER_CAPTION='Browse for Folder'  # Wine's caption; our title is the text inside

browser_place() {
  local place
  place=$(window_place "$BROWSER_CAPTION") || return 1
  read -r BROWSER_X BROWSER_Y <<<"$place"
}

# Its window is there before its tree is filled: the tree's selection says it is.
wait_browser() { e2e_wait_for 10 browser_place && e2e_wait_for 30 browser_selection_is '?*'; }
browser_gone() { ! browser_place; }
wait_browser_closed() { e2e_wait_until 50 browser_gone; }

# Opens the browser from the menu, below the user folder's $1 entries: "メニュー設定", then
# "任意フォルダ指定" below the separator.
open_browser() {
  settings_keys "$1" Down Down Return
  e2e_require "任意フォルダ指定 opens the folder browser" wait_browser
}

# The browser's selection as the probe reads it: the tree's captions from the top down to the
# selected folder and whether it shows its sub-folders, joined by "/"
# ("Desktop/My Computer/ (C:)/Other/collapsed").
browser_selection() { e2e_probe browser-selection | tr '\t' '/'; }
browser_selection_is() { [[ $(browser_selection || true) == $1 ]]; }
browser_selection_is_not() { [[ $(browser_selection || true) != "$1" ]]; }

# Waits up to 30 s for the selection to match the pattern (a glob), or ends the scenario.
wait_browser_selection() {  # wait_browser_selection DESCRIPTION PATTERN
  e2e_wait_for 30 browser_selection_is "$2" && return 0
  e2e_fail "the folder browser did not select $1 (selection: $(browser_selection || true))"
  e2e_end
}

# Presses KEY until the selection matches PATTERN (a glob), each press once the one before has
# moved the selection, at most twelve times: a letter selects the next item that starts with it.
browser_press_until() {  # browser_press_until KEY PATTERN
  local selection
  for _ in $(seq 12); do
    browser_selection_is "$2" && return 0
    selection=$(browser_selection || true)
    xdotool key "$1"
    e2e_wait_for 30 browser_selection_is_not "$selection" || true
  done
  browser_selection_is "$2"
}

# Walks the browser's tree to C:\NAME and confirms it: My Computer, its first drive (C:), then
# NAME among C:'s folders. My Computer is found by its name from the tree's root, since what
# stands between them differs from prefix to prefix (Wine may show the Unix root "/" there); a
# click on the tree's empty part gives it the keys without editing a label. Each key waits for
# the tree to show what it did, read by the probe: expanding a node under Wine on a loaded
# machine takes its time, and a key pressed before its node has children moves elsewhere. No
# name is typed whole: the tree takes letters typed within half a second of the last ones as one
# word with them, and a busy machine hands them over further apart; an initial is pressed until
# its item is selected instead.
choose_in_browser() {
  xdotool mousemove $((BROWSER_X + 150)) $((BROWSER_Y + 200)) click 1
  xdotool key Home
  browser_press_until m '*/My Computer/*' || true
  wait_browser_selection "My Computer" '*/My Computer/*'
  xdotool key Right
  wait_browser_selection "My Computer, expanded" '*/My Computer/expanded'
  xdotool key Down
  wait_browser_selection "the drive C:" '*/My Computer/*[(]C:[)]/*'
  xdotool key Right
  wait_browser_selection "the drive C:, expanded" '*[(]C:[)]/expanded'
  local initial=${1:0:1}
  browser_press_until "${initial,,}" "*[(]C:[)]/$1/*" || true
  wait_browser_selection "$1" "*[(]C:[)]/$1/*"
  xdotool key Return
}
