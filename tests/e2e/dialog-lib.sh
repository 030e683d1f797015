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

# The browser is ready for keys once its tree has a selected item.
wait_browser() { e2e_wait_until 50 browser_place && e2e_wait_until 50 tree_selected; }
browser_gone() { ! browser_place; }
wait_browser_closed() { e2e_wait_until 50 browser_gone; }

# Opens the browser from the menu, below the user folder's $1 entries: "メニュー設定", then
# "任意フォルダ指定" below the separator.
open_browser() {
  settings_keys "$1" Down Down Return
  e2e_require "任意フォルダ指定 opens the folder browser" wait_browser
}

# The browser tree's selected item: "TEXT<TAB>expanded|collapsed"; false while there is none.
tree_selection() { e2e_probe tree-selection | tr -d '\r'; }
tree_selected() { [[ -n $(tree_selection) ]]; }
tree_selection_is() { [[ $(tree_selection) == "$1"$'\t'"$2" ]]; }
tree_selection_is_not() { local now; now=$(tree_selection) && [[ -n $now && ${now%%$'\t'*} != "$1" ]]; }

# Selects the tree item NAME below or after the selected one: its first letter is pressed until
# it is selected, each press once the one before has moved the selection. A press that comes
# later than the tree's type-ahead time (under half a second in Wine) starts a search of its own
# from the selected item on, so a name typed whole would not do on a busy machine.
tree_select() {
  local now letter=${1:0:1}
  for _ in $(seq 12); do
    now=$(tree_selection) || now=''
    [[ ${now%%$'\t'*} == "$1" ]] && return 0
    xdotool key "${letter,,}"
    e2e_wait_until 25 tree_selection_is_not "${now%%$'\t'*}" || true
  done
  e2e_log "the tree's selection: $(tree_selection)"
  return 1
}

# Walks the browser's tree to C:\NAME: My Computer, its first drive, the folder typed by name,
# each step once the tree shows what the one before it did (expanding a tree node under Wine on a
# loaded machine can take a while). My Computer is found by its name from the tree's root, since
# what stands between them differs from prefix to prefix (Wine may show the Unix root "/" there);
# a click on the tree's empty part gives it the keys without editing a label.
choose_in_browser() {
  xdotool mousemove $((BROWSER_X + 150)) $((BROWSER_Y + 200)) click 1
  xdotool key Home
  e2e_require "the browser selects My Computer" tree_select "My Computer"
  e2e_require "My Computer is closed" tree_selection_is "My Computer" collapsed
  xdotool key Right
  e2e_require "My Computer opens" e2e_wait_until 50 tree_selection_is "My Computer" expanded
  xdotool key Down
  e2e_require "the first drive is selected" e2e_wait_until 50 tree_selection_is_not "My Computer"
  local drive
  drive=$(tree_selection)
  drive=${drive%%$'\t'*}
  xdotool key Right
  e2e_require "the drive $drive opens" e2e_wait_until 50 tree_selection_is "$drive" expanded
  e2e_require "the browser selects $1" tree_select "$1"
  xdotool key Return
}
