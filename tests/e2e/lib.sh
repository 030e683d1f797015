# shellcheck shell=bash
# The end-to-end harness: Kanpyon.exe under Wine on a virtual display with a tray, driven as a
# user would (xdotool) and watched from inside Wine (probe.exe). Sourced by each scenario.
#
# A scenario:
#   source "$(dirname "$0")/lib.sh"
#   e2e_begin 01-starts-hidden       # display, tray, fresh prefix, program copied in
#                                    # ("e2e_begin NAME no-tray": no tray yet, e2e_start_tray later)
#   e2e_start_program
#   e2e_expect "no visible window" test -z "$(e2e_probe windows)"
#   e2e_end                          # prints PASS or FAIL, stops everything, sets the exit code
#
# A scenario that needs what this machine lacks ends with e2e_skip REASON (SKIP, exit code 77).
#
# Environment: KANPYON_DISPLAY (the first display number to try; default: any free one), KANPYON_BUILD
# (the build folder of the program under test) or KANPYON_ARCH (x86: build/win32, x64:
# build/win64 of the checkout; the default is x64). The prefix is of the program's own
# architecture, read from its PE header (E2E_ARCH, x86 or x64). A scenario may set E2E_SCREEN
# (the virtual screen, default 1024x768x24) and E2E_TRAY_HEIGHT (the tray's height in pixels,
# default 32) before e2e_begin, or E2E_MONITORS for several monitors (monitors-lib.sh). Its files
# are in build/e2e/ARCH/NAME, so runs of other scenarios and architectures can go on beside it.
#
# Wine's output always goes to files, never into a pipe (Wine's services would hold it open).

E2E_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$E2E_ROOT/tools/lib/wine.sh"
# The build folder of each architecture.
e2e_build_of() {
  case $1 in
    x86) echo "$E2E_ROOT/build/win32" ;;
    x64) echo "$E2E_ROOT/build/win64" ;;
    *) echo "unknown architecture '$1' (x86 or x64)" >&2; return 1 ;;
  esac
}
E2E_BUILD=${KANPYON_BUILD:-$(e2e_build_of "${KANPYON_ARCH:-x64}")}
E2E_PROGRAM_WIN='C:\Kanpyon\Kanpyon.exe'
E2E_PROBE_WIN='C:\Kanpyon\probe.exe'
E2E_FAILURES=()

e2e_log() { echo "  [$E2E_NAME] $*" >&2; }

# ---- Set-up and tear-down ----

# A scenario's files, screenshots and prefix: one folder per architecture and scenario, so the
# x86 and the x64 run of one scenario can run side by side.
e2e_begin() {
  e2e_prepare "$1" "$E2E_ROOT/build/e2e/$(e2e_arch_of_build)/$1" fresh
  if [[ -n ${E2E_MONITORS:-} ]]; then
    e2e_start_monitors
    [[ ${2:-} == no-tray ]] || e2e_start_monitors_tray
  else
    e2e_start_display
    [[ ${2:-} == no-tray ]] || e2e_start_tray
  fi
}

# The architecture of the program under test, from its PE header.
e2e_arch_of_build() {
  kanpyon_program_arch "$E2E_BUILD/Kanpyon.exe" 2>/dev/null || echo unknown
}

# The program and the probe in a prefix of the program's own architecture, without a display:
# e2e_prepare NAME DIR fresh (DIR and its prefix made anew; what a scenario uses) or
# e2e_prepare NAME DIR kept (DIR/prefix-ARCH made once and kept from one run to the next, with the
# settings file beside the program; what tools/run uses). Sets E2E_NAME, E2E_DIR, E2E_ARCH,
# E2E_PREFIX, E2E_DRIVE_C, E2E_PROGRAM_DIR and E2E_INI; e2e_stop runs when the shell exits.
e2e_prepare() {
  E2E_NAME=$1
  E2E_DIR=$2
  local mode=$3 file
  for file in Kanpyon.exe probe.exe marker.exe; do
    [[ -f $E2E_BUILD/$file ]] || { echo "FAIL $E2E_NAME: $E2E_BUILD/$file is missing (build its preset)"; exit 1; }
  done
  E2E_ARCH=$(kanpyon_program_arch "$E2E_BUILD/Kanpyon.exe") || { echo "FAIL $E2E_NAME: $E2E_BUILD/Kanpyon.exe"; exit 1; }
  if [[ $mode == fresh ]]; then
    # A run that was cut short may have left a folder immutable.
    rm -rf "$E2E_DIR" 2>/dev/null || { chattr -R -i "$E2E_DIR" 2>/dev/null || true; rm -rf "$E2E_DIR"; }
  fi
  mkdir -p "$E2E_DIR"
  # A kept folder's probe runs count anew.
  rm -f "$E2E_DIR"/probe.*
  trap e2e_stop EXIT
  kanpyon_wine_env "$E2E_ARCH"
  e2e_log "$E2E_ARCH program from $E2E_BUILD"
  if [[ $mode == fresh ]]; then
    E2E_PREFIX=$E2E_DIR/prefix
    kanpyon_prefix_copy "$E2E_ARCH" "$E2E_PREFIX"
  else
    E2E_PREFIX=$E2E_DIR/prefix-$E2E_ARCH
    [[ -d $E2E_PREFIX ]] || kanpyon_prefix_copy "$E2E_ARCH" "$E2E_PREFIX"
  fi
  export WINEPREFIX=$E2E_PREFIX
  E2E_DRIVE_C=$WINEPREFIX/drive_c
  E2E_PROGRAM_DIR=$E2E_DRIVE_C/Kanpyon
  E2E_INI=$E2E_PROGRAM_DIR/Kanpyon.INI
  mkdir -p "$E2E_PROGRAM_DIR"
  cp "$E2E_BUILD/Kanpyon.exe" "$E2E_BUILD/probe.exe" "$E2E_PROGRAM_DIR/"
}

# Ends what this scenario started, by process id: the program and Wine through wineserver -k
# (of the scenario's own prefix, E2E_PREFIX, never another), then the tray and the display.
E2E_ON_STOP=()
e2e_on_stop() { E2E_ON_STOP+=("$1"); }

e2e_stop() {
  if [[ -n ${E2E_PREFIX:-} ]]; then WINEPREFIX=$E2E_PREFIX wineserver -k >/dev/null 2>&1 || true; fi
  local undo
  for undo in "${E2E_ON_STOP[@]}"; do eval "$undo" || true; done
  E2E_ON_STOP=()
  local pid
  for pid in ${E2E_TRAY_PID:-} ${E2E_XVFB_PID:-}; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  E2E_TRAY_PID='' E2E_XVFB_PID=''
}

e2e_start_display() {
  kanpyon_start_display "$E2E_DIR" "${E2E_SCREEN:-1024x768x24}" 2>"$E2E_DIR/display.err" || {
    echo "FAIL $E2E_NAME: $(cat "$E2E_DIR/display.err")"
    exit 1
  }
  E2E_XVFB_PID=$KANPYON_XVFB_PID
}

e2e_start_tray() {
  trayer --edge bottom --align right --widthtype pixel --width 200 --height "${E2E_TRAY_HEIGHT:-32}" \
    >"$E2E_DIR/trayer.log" 2>&1 &
  E2E_TRAY_PID=$!
  e2e_wait_tray_panel
}

# Waits up to 30 s (a busy machine starts a GTK program slowly) for trayer's panel.
e2e_wait_tray_panel() {
  local deadline=$(($(e2e_now_ms) + 30000))
  while (($(e2e_now_ms) < deadline)); do
    xwininfo -root -tree >"$E2E_DIR/tree.txt" 2>/dev/null || true
    grep -q '("panel" "trayer")' "$E2E_DIR/tree.txt" && return 0
    kill -0 "$E2E_TRAY_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "FAIL $E2E_NAME: trayer did not start (see $E2E_DIR/trayer.log)"
  exit 1
}

# ---- Paths ----

# The Unix path of a path on drive C: of the scenario's prefix.
e2e_unix_path() {
  local windows=${1#[Cc]:}
  echo "$E2E_DRIVE_C${windows//\\//}"
}

# Moves the program to another folder of drive C: (a Windows path), where it then keeps its
# settings file: e2e_move_program 'C:\Outils\Éditeur'. The probe stays where it is.
e2e_move_program() {
  local folder=${1%\\}
  local unix
  unix=$(e2e_unix_path "$folder")
  mkdir -p "$unix"
  mv "$E2E_PROGRAM_DIR/Kanpyon.exe" "$unix/"
  E2E_PROGRAM_WIN="$folder\\Kanpyon.exe"
  E2E_PROGRAM_DIR=$unix
  E2E_INI=$unix/Kanpyon.INI
}

# ---- The program ----

# Starts the program and returns once its start-up has run: its main window exists (waited for
# up to a minute, by the clock: a first start in a fresh prefix on a busy machine takes its time)
# and its thread reads messages (in its message loop, or in a box that start-up shows). A failure
# when the program ends first.
e2e_start_program() {
  "$KANPYON_WINE" "$E2E_PROGRAM_WIN" </dev/null >"$E2E_DIR/kanpyon.stdout" 2>"$E2E_DIR/kanpyon.stderr" &
  E2E_PROGRAM_PID=$!
  local deadline=$(($(e2e_now_ms) + 60000))
  until e2e_probe main-window >/dev/null; do
    if ! e2e_program_running || (($(e2e_now_ms) >= deadline)); then
      e2e_fail "Kanpyon's main window did not appear"
      return 1
    fi
    sleep 0.2
  done
  e2e_probe answers >/dev/null && return 0
  e2e_fail "Kanpyon's main window does not read its messages"
  return 1
}

# Whether the program's thread reads messages now: what was sent to it before has been handled.
e2e_answers() { e2e_probe answers >/dev/null; }

e2e_program_running() { kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; }

# Waits up to $1 seconds for the program to end; false when it is still running.
e2e_wait_program_exit() {
  for _ in $(seq $(($1 * 10))); do
    e2e_program_running || { wait "$E2E_PROGRAM_PID" 2>/dev/null || true; return 0; }
    sleep 0.1
  done
  return 1
}

# The files of the probe's next run, $E2E_DIR/probe.N.COMMAND (.stdout, .stderr): numbered through
# a file, since a run inside $(...) is a subshell, whose count of runs would be lost.
e2e_probe_out() {
  local count=$E2E_DIR/probe.count runs
  runs=$(($(cat "$count" 2>/dev/null || echo 0) + 1))
  echo "$runs" >"$count"
  echo "$E2E_DIR/probe.$runs.$1"
}

# Runs the probe inside the scenario's Wine and prints what it printed.
e2e_probe() {
  local out
  out=$(e2e_probe_out "$1")
  local status=0
  "$KANPYON_WINE" "$E2E_PROBE_WIN" "$@" </dev/null >"$out.stdout" 2>"$out.stderr" || status=$?
  cat "$out.stdout"
  return "$status"
}

# Starts the probe in the background (for a call that waits on the program, such as a session
# end query that writes the settings); e2e_probe_result VARIABLE waits for it and stores what it
# printed.
e2e_probe_background() {
  E2E_BACKGROUND_OUT=$(e2e_probe_out "$1")
  "$KANPYON_WINE" "$E2E_PROBE_WIN" "$@" </dev/null >"$E2E_BACKGROUND_OUT.stdout" 2>"$E2E_BACKGROUND_OUT.stderr" &
  E2E_BACKGROUND_PID=$!
}

# What the probe's last run told on its stderr (its lines starting "probe:") but the rounds that
# went well, on one line.
e2e_probe_failures() {
  local runs
  runs=$(cat "$E2E_DIR/probe.count" 2>/dev/null || echo 0)
  cat "$E2E_DIR"/probe."$runs".*.stderr 2>/dev/null | grep '^probe:' | grep -v ' answered in ' | tr '\n' ' ' || true
}

# Writes the backtraces of every thread of the scenario's Wine processes to $E2E_DIR/NAME.txt
# (winedbg of the prefix's architecture, bounded), for a program that does not end.
e2e_save_backtraces() {
  timeout 120 "$KANPYON_WINE" winedbg --command "bt all" </dev/null >"$E2E_DIR/$1.txt" 2>&1 || true
  e2e_log "backtraces in $E2E_DIR/$1.txt"
}

e2e_probe_result() {
  wait "$E2E_BACKGROUND_PID" || true
  printf -v "$1" '%s' "$(cat "$E2E_BACKGROUND_OUT.stdout")"
}

# Presses OK on the first message box and waits until no box is up and the program reads its
# messages again.
e2e_dismiss_message_box() {
  e2e_probe dismiss-message-box >/dev/null || return 1
  e2e_wait_until 50 e2e_no_message_box && e2e_answers
}
e2e_no_message_box() { [[ -z $(e2e_probe message-boxes || true) ]]; }

# Waits up to 10 s for the foreground window's class to be CLASS.
e2e_wait_foreground() { e2e_wait_until 50 e2e_foreground_is "$1"; }
e2e_foreground_is() { [[ $(e2e_probe foreground | cut -f2) == "$1" ]]; }

# Milliseconds of the clock, for waits bounded by time rather than by a count of tries (each try
# runs the probe, which takes longer on a busy machine).
e2e_now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Waits up to $1 seconds for a message box; prints "title<TAB>text" of the first. Bounded by the
# clock, so that "no box within N seconds" means N seconds however long a look takes.
e2e_wait_message_box() {
  local boxes deadline=$(($(e2e_now_ms) + $1 * 1000))
  for (( ; ; )); do
    boxes=$(e2e_probe message-boxes || true)
    if [[ -n $boxes ]]; then
      echo "${boxes%%$'\n'*}" | cut -f2-
      return 0
    fi
    (($(e2e_now_ms) < deadline)) || return 1
    sleep 0.2
  done
}

# The files beside the program other than the program, the probe and the settings file.
e2e_strangers() {
  local file
  for file in "$E2E_PROGRAM_DIR"/*; do
    case ${file##*/} in
      Kanpyon.exe | probe.exe | Kanpyon.INI) ;;
      *) echo "${file##*/}" ;;
    esac
  done
}

# Starts a window of another Wine program (Notepad) and gives it the focus, as a user working in
# another program would: Wine delivers keys, hotkeys among them, only through its own windows.
# Sets E2E_FOCUS_X and E2E_FOCUS_Y, where the pointer rests on it.
e2e_start_focus_window() {
  wine notepad </dev/null >"$E2E_DIR/notepad.stdout" 2>"$E2E_DIR/notepad.stderr" &
  local line
  for _ in $(seq 50); do
    line=$(e2e_probe windows all | awk -F'\t' '$3 == "visible" && $8 == "Notepad" { print $4, $5, $6, $7; exit }' || true)
    [[ -n $line ]] && break
    sleep 0.2
  done
  [[ -n $line ]] || { e2e_fail "Notepad's window did not appear"; return 1; }
  local x y w h
  read -r x y w h <<<"$line"
  E2E_FOCUS_X=$((x + w / 2)) E2E_FOCUS_Y=$((y + h / 2))
  xdotool mousemove "$E2E_FOCUS_X" "$E2E_FOCUS_Y" click 1
  e2e_wait_foreground Notepad || { e2e_fail "Notepad did not take the focus"; return 1; }
}

# ---- The tray icon and the menu ----

# Prints "X Y", the centre of the first icon docked in trayer's panel.
e2e_tray_icon_position() {
  xwininfo -root -tree >"$E2E_DIR/tree.txt" 2>/dev/null || return 1
  awk '
    function indent(line) { match(line, /^ */); return RLENGTH }
    /\("panel" "trayer"\)/ { inside = 1; depth = indent($0); next }
    inside && /^ *0x/ && indent($0) <= depth { inside = 0 }
    inside && /\("explorer\.exe"/ {
      split($(NF - 1), size, /[x+]/)
      split($NF, at, /\+/)
      printf "%d %d\n", at[2] + size[1] / 2, at[3] + size[2] / 2
      exit
    }' "$E2E_DIR/tree.txt"
}

# Waits up to $1 seconds for the tray icon; sets E2E_ICON_X and E2E_ICON_Y.
e2e_wait_tray_icon() {
  local position
  for _ in $(seq $(($1 * 10))); do
    position=$(e2e_tray_icon_position || true)
    if [[ -n $position ]]; then
      read -r E2E_ICON_X E2E_ICON_Y <<<"$position"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Whether an icon is docked in trayer's panel now.
e2e_icon_docked() { [[ -n $(e2e_tray_icon_position || true) ]]; }

# Runs trayprobe (copied beside the program by the scenario) inside the scenario's Wine and
# prints what it printed.
E2E_TRAYPROBE_RUNS=0
e2e_trayprobe() {
  E2E_TRAYPROBE_RUNS=$((E2E_TRAYPROBE_RUNS + 1))
  local out=$E2E_DIR/trayprobe.$E2E_TRAYPROBE_RUNS status=0
  "$KANPYON_WINE" 'C:\Kanpyon\trayprobe.exe' "$@" </dev/null >"$out.stdout" 2>"$out.stderr" || status=$?
  cat "$out.stdout"
  return "$status"
}
# Whether the shell holds an icon of Kanpyon's under the id.
e2e_holds_icon() { e2e_trayprobe icon "$1" >/dev/null; }

# A right click on the icon, as a user's: the pointer moves there first.
e2e_right_click_icon() { xdotool mousemove "$E2E_ICON_X" "$E2E_ICON_Y" click 3; }

# Waits up to $1 seconds for an open popup menu (window class #32768); sets E2E_MENU_X, _Y, _W
# and _H to its place on the screen.
e2e_wait_menu() {
  local line
  for _ in $(seq $(($1 * 5))); do
    line=$(e2e_probe windows all | awk -F'\t' '$3 == "visible" && $8 == "#32768" { print $4, $5, $6, $7; exit }' || true)
    if [[ -n $line ]]; then
      read -r E2E_MENU_X E2E_MENU_Y E2E_MENU_W E2E_MENU_H <<<"$line"
      return 0
    fi
    sleep 0.2
  done
  return 1
}

# Whether no popup menu shows; e2e_wait_menus_closed waits up to 10 s for that.
e2e_no_menu() { ! e2e_probe windows all | awk -F'\t' '$3 == "visible" && $8 == "#32768" { found = 1 } END { exit !found }'; }
e2e_wait_menus_closed() { e2e_wait_until 50 e2e_no_menu; }
# How many popup menus show now; e2e_menus_open N: whether N show.
e2e_open_menu_count() { e2e_probe windows all | awk -F'\t' '$3 == "visible" && $8 == "#32768"' | wc -l; }
e2e_menus_open() { [[ $(e2e_open_menu_count) -eq $1 ]]; }

# Keys for the open menu. With no window manager the X server gives keys to the window under the
# pointer, so the pointer rests on the menu's frame, where it selects no item.
e2e_menu_keys() {
  xdotool mousemove $((E2E_MENU_X + 1)) $((E2E_MENU_Y + 1))
  xdotool key --delay 100 "$@"
}

# Opens the tray menu with a right click, once the menu of an earlier step has gone; a failure
# when it does not open.
e2e_open_menu() {
  e2e_wait_menus_closed || { e2e_fail "a menu of an earlier step is still open"; return 1; }
  e2e_right_click_icon
  e2e_wait_menu 10 || { e2e_fail "the menu did not open"; return 1; }
}

# Opens the tray menu, presses the keys and waits for the file (a marker copy's trace, say).
e2e_choose_until_file() {  # e2e_choose_until_file FILE KEYS...
  local file=$1
  shift
  e2e_open_menu || return 1
  e2e_menu_keys "$@"
  e2e_wait_file "$file"
}

# Opens the tray menu with a right click and presses the keys in it; returns once the menu has
# closed. The chosen command runs before anything the scenario does to the program next (a
# click, a probe's message), which comes after it in the program's queue.
e2e_choose() {
  e2e_open_menu || return 1
  e2e_menu_keys "$@"
  e2e_wait_menus_closed || { e2e_fail "the menu did not close after: $*"; return 1; }
}

# Runs the command every 0.2 s until it succeeds, at most TRIES times.
e2e_wait_until() {  # e2e_wait_until TRIES COMMAND...
  local tries=$1 try
  shift
  for try in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}

# The size "W H" of the clipboard's bitmap, which the probe saves as FILE (.bmp); empty while
# the clipboard holds none.
e2e_clipboard_size() { echo $(e2e_probe clipboard 'Z:'"${1//\//\\}" 2>/dev/null || true); }

# Waits up to 10 s for the clipboard's bitmap to be another than the one of size WAS (empty: no
# bitmap), as a copy that waits for the shell's icons puts it there; prints its size.
e2e_wait_clipboard_change() {  # e2e_wait_clipboard_change FILE WAS
  local size=''
  for _ in $(seq 50); do
    size=$(e2e_clipboard_size "$1")
    [[ -n $size && $size != "$2" ]] && break
    sleep 0.2
  done
  echo "$size"
  [[ -n $size && $size != "$2" ]]
}

# Runs the command every 0.2 s until it succeeds, for up to SECONDS by the clock (however long
# each run of the command takes).
e2e_wait_for() {  # e2e_wait_for SECONDS COMMAND...
  local deadline=$(($(e2e_now_ms) + $1 * 1000))
  shift
  until "$@"; do
    (($(e2e_now_ms) < deadline)) || return 1
    sleep 0.2
  done
}

# Waits up to 10 s for a file to appear.
e2e_wait_file() { e2e_wait_until 50 test -f "$1"; }

# Waits up to 5 s until the screen's rectangle X Y W H stops changing: two looks alike a fifth
# of a second apart (a menu or dialog is drawn, its icons are in).
e2e_wait_still() {  # e2e_wait_still X Y W H
  local previous='' look
  for _ in $(seq 25); do
    look=$(import -window root -crop "${3}x$4+$1+$2" rgb:- 2>/dev/null | md5sum)
    [[ $look == "$previous" ]] && return 0
    previous=$look
    sleep 0.2
  done
  e2e_log "the screen at $*, still changing after 5 s"
  return 1
}

# Saves the whole screen as $E2E_DIR/NAME.png and prints the path.
e2e_screenshot() {
  local file=$E2E_DIR/$1.png
  import -window root "$file"
  echo "$file"
}

# Keeps a picture for the README or the user guide as build/guide/NAME.png, stripped of the
# times ImageMagick writes into a PNG, so an unchanged picture keeps its bytes. The pictures in
# docs/ are these: copying build/guide/*.png there refreshes them.
e2e_guide_picture() {  # e2e_guide_picture FILE NAME
  mkdir -p "$E2E_ROOT/build/guide"
  # Through a file of its own, since the x86 and the x64 run of a scenario may keep theirs at once.
  convert "$1" -strip "$E2E_ROOT/build/guide/$2.png.$$.png"
  mv -f "$E2E_ROOT/build/guide/$2.png.$$.png" "$E2E_ROOT/build/guide/$2.png"
}

# Screenshots the open menu as NAME.png, crops it to NAME-crop.png and measures it (lines,
# separators, images, glyphs) into menu-measures.txt; e2e_menu_measure reads one measure.
e2e_measure_menu() {
  e2e_wait_still "$E2E_MENU_X" "$E2E_MENU_Y" "$E2E_MENU_W" "$E2E_MENU_H" || true
  local shot
  shot=$(e2e_screenshot "$1")
  convert "$shot" -crop "${E2E_MENU_W}x$E2E_MENU_H+$E2E_MENU_X+$E2E_MENU_Y" +repage "$E2E_DIR/$1-crop.png"
  python3 "$E2E_ROOT/tests/e2e/menu_shot.py" "$shot" "$E2E_MENU_X" "$E2E_MENU_Y" "$E2E_MENU_W" "$E2E_MENU_H" \
    >"$E2E_DIR/menu-measures.txt"
  e2e_log "measures: $(tr '\n' ' ' <"$E2E_DIR/menu-measures.txt")"
}
e2e_menu_measure() { awk -v name="$1" '$1 == name { print $2 }' "$E2E_DIR/menu-measures.txt"; }

# As e2e_measure_menu, looking again (at most ten times) until every line shows an image: the
# shell's icons come from a thread of their own.
e2e_measure_menu_with_images() {
  for _ in $(seq 10); do
    e2e_measure_menu "$1"
    [[ $(e2e_menu_measure imaged) -lt $(e2e_menu_measure lines) ]] || return 0
  done
}

# Draws TEXT as the menu draws a caption (probe.exe menu-text) into $E2E_DIR/NAME.bmp.
e2e_menu_text() {  # e2e_menu_text NAME TEXT
  local picture=$E2E_DIR/$1.bmp
  e2e_probe menu-text "Z:${picture//\//\\}" "$2" >/dev/null
}

# Looks for the caption NAME.bmp (e2e_menu_text) in the screenshot SHOT.png that e2e_measure_menu
# made; prints "MISMATCH INK": the caption's pixels that differ at the best place, and all of its
# pixels (see find_text.py).
e2e_menu_text_mismatch() {  # e2e_menu_text_mismatch SHOT NAME
  python3 "$E2E_ROOT/tests/e2e/find_text.py" "$E2E_DIR/$1.png" "$E2E_MENU_X" "$E2E_MENU_Y" "$E2E_MENU_W" \
    "$E2E_MENU_H" "$E2E_DIR/$2.bmp" | awk '{ print $4, $5 }'
}

# ---- Checks and the verdict ----

e2e_fail() {
  E2E_FAILURES+=("$1")
  e2e_log "failed: $1"
}

# e2e_expect DESCRIPTION COMMAND...: records a failure when the command fails.
e2e_expect() {
  local description=$1
  shift
  if "$@"; then
    e2e_log "ok: $description"
  else
    e2e_fail "$description"
  fi
}

# e2e_require DESCRIPTION COMMAND...: as e2e_expect, but a failure ends the scenario, since the
# steps after it build on it.
e2e_require() {
  local failures=${#E2E_FAILURES[@]}
  e2e_expect "$@"
  [[ ${#E2E_FAILURES[@]} -eq $failures ]] || e2e_end
}

# Ends a scenario that cannot run on this machine: "SKIP" and exit code 77.
e2e_skip() {
  e2e_stop
  trap - EXIT
  echo "SKIP $E2E_NAME: $1"
  exit 77
}

e2e_end() {
  e2e_stop
  trap - EXIT
  if [[ ${#E2E_FAILURES[@]} -eq 0 ]]; then
    echo "PASS $E2E_NAME"
    exit 0
  fi
  local IFS=';'
  echo "FAIL $E2E_NAME: ${E2E_FAILURES[*]} (artefacts in $E2E_DIR)"
  exit 1
}

# ---- The settings file ----

# The 28 keys of a complete settings file with the values a fresh start writes, one
# "Section/Key=Value" a line.
e2e_default_settings() {
  echo "System/Path="
  printf 'SelFile/%s=1\n' AllFiles ExeFile LnkFile UrlFile NonFile WebFile
  echo "SelFile/DiskFile=0"
  local n
  for n in $(seq -w 1 20); do echo "SelFile/Kind$n="; done
}

# The default settings with some keys set otherwise or added: e2e_settings_with 'System/Path=C:\X'.
e2e_settings_with() {
  # Through the environment, since awk -v would read the backslashes of a path as escapes.
  e2e_default_settings | E2E_CHANGES=$(printf '%s\n' "$@") awk '
    BEGIN { n = split(ENVIRON["E2E_CHANGES"], lines, "\n"); for (i = 1; i <= n; i++) if (lines[i] != "") { split(lines[i], kv, "="); set[kv[1]] = lines[i] } }
    { split($0, kv, "="); if (kv[1] in set) { print set[kv[1]]; delete set[kv[1]] } else print }
    END { for (key in set) print set[key] }'
}

# Every key of an INI file as "Section/Key=Value", in file order.
e2e_settings_of() {
  awk '
    { sub(/\r$/, "") }
    /^\[.*\]$/ { section = substr($0, 2, length($0) - 2); next }
    /=/ { print section "/" $0 }' "$1"
}

# True when the file holds exactly the 28 keys, each in its section, with the given values.
e2e_settings_are() {
  local file=$1 expected=$2
  [[ -f $file ]] || { e2e_log "no settings file at $file"; return 1; }
  e2e_settings_of "$file" >"$E2E_DIR/settings.found"
  if ! diff <(sort "$expected") <(sort "$E2E_DIR/settings.found") >"$E2E_DIR/settings.diff"; then
    e2e_log "settings differ from the expected ones (see $E2E_DIR/settings.diff)"
    return 1
  fi
}
