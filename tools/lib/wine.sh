# shellcheck shell=bash
# The Wine environment and the virtual display, one copy for tools/test, tools/run,
# tools/wine-run and the end-to-end harness (tests/e2e/lib.sh). Sourced, not run.
#
# Architectures are named x86 (the 32-bit program, a WINEARCH=win32 prefix) and x64 (the 64-bit
# program, a WINEARCH=win64 prefix, where 32-bit programs run behind WOW64 as on Windows).
#
#   kanpyon_program_arch FILE         x86 or x64, from the program's PE header
#   kanpyon_wine_env ARCH             exports what every Wine call needs for a prefix of ARCH, and
#                                     KANPYON_WINE, the loader for its programs
#   kanpyon_prefix_copy ARCH DIR      DIR becomes a fresh copy of the prepared prefix of ARCH
#   kanpyon_start_display DIR [SCREEN]  a virtual display (Xvfb) with its log in DIR
#   kanpyon_stop_display
#   kanpyon_end_wine                  ends the wineserver of $WINEPREFIX (and so its programs)

KANPYON_TOOLS=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Wine keeps a Windows name as a Unix file name in the locale's character set, and only UTF-8
# holds every name; C.UTF-8 is always there on Debian, whatever the caller's locale.
export LC_ALL=C.UTF-8

kanpyon_program_arch() {
  local file=$1 header machine
  # The PE header's place is at 0x3C; its machine field follows the four-byte signature.
  header=$(od -An -tu4 -j60 -N4 "$file" 2>/dev/null | tr -d ' ') || return 1
  [[ -n $header ]] || { echo "kanpyon_program_arch: $file is no Windows program" >&2; return 1; }
  machine=$(od -An -tx2 -j$((header + 4)) -N2 "$file" | tr -d ' ')
  case $machine in
    014c) echo x86 ;;
    8664) echo x64 ;;
    *) echo "kanpyon_program_arch: $file has machine 0x$machine, neither x86 nor x64" >&2; return 1 ;;
  esac
}

# Wine's name for a prefix of the architecture.
kanpyon_winearch() {
  case $1 in
    x86) echo win32 ;;
    x64) echo win64 ;;
    *) echo "kanpyon: unknown architecture '$1' (x86 or x64)" >&2; return 1 ;;
  esac
}

# No Mono or Gecko installer dialogs: the programs need neither. WINEDEBUG stays the caller's
# when set (a debugging run), otherwise Wine keeps quiet. KANPYON_WINE is the loader to start the
# architecture's programs with: Debian's "wine" is the 32-bit one, which hands a 64-bit program
# on to the 64-bit loader and loses it on the way when its path is longer than 260 characters
# (Wine 8), so a 64-bit prefix starts programs with the 64-bit loader itself (32-bit programs
# are handed on the other way).
kanpyon_wine_env() {
  WINEARCH=$(kanpyon_winearch "$1") || return 1
  export WINEARCH WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
  KANPYON_WINE=wine
  if [[ $1 == x64 ]]; then KANPYON_WINE=$(command -v wine64 || echo /usr/lib/wine/wine64); fi
  export KANPYON_WINE
}

kanpyon_prefix_copy() { "$KANPYON_TOOLS/wine-prefix" "$1" copy "$2"; }

kanpyon_end_wine() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
}

# On the first free display from $KANPYON_DISPLAY on when it is set (runs side by side each take
# the next free one), otherwise on the first free one, which Xvfb picks and names on descriptor 3.
# Sets KANPYON_XVFB_PID and exports DISPLAY; false, with a message, when no display came up.
kanpyon_start_display() {
  local dir=$1 screen=${2:-1024x768x24} number
  if [[ -z ${KANPYON_DISPLAY:-} ]]; then
    kanpyon_try_display "$dir" "$screen" ''
    return
  fi
  for ((number = KANPYON_DISPLAY; number < KANPYON_DISPLAY + 100; number++)); do
    kanpyon_try_display "$dir" "$screen" "$number" 2>/dev/null && return 0
    # Another run took the number first, or the server could not start there.
  done
  echo "no display from :$KANPYON_DISPLAY on came up (see $dir/xvfb.log)" >&2
  return 1
}

# Starts Xvfb on display NUMBER, or on one it picks when NUMBER is empty, and waits up to 30
# seconds for it (a busy machine may take that).
kanpyon_try_display() {  # kanpyon_try_display DIR SCREEN NUMBER
  local dir=$1 screen=$2 number=$3 ready=$1/display
  rm -f "$ready"
  # The server names its display on descriptor 3 once it takes connections: a server that
  # another run started on the same number a moment earlier answers too, but writes nothing here.
  Xvfb ${number:+":$number"} -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$ready" >"$dir/xvfb.log" 2>&1 &
  KANPYON_XVFB_PID=$!
  for _ in $(seq 300); do
    kill -0 "$KANPYON_XVFB_PID" 2>/dev/null || break
    if [[ -s $ready ]] && xdpyinfo -display ":$(head -n1 "$ready")" >/dev/null 2>&1; then
      DISPLAY=:$(head -n1 "$ready")
      export DISPLAY
      return 0
    fi
    sleep 0.1
  done
  kanpyon_stop_display
  echo "the virtual display did not start (see $dir/xvfb.log)" >&2
  return 1
}

kanpyon_stop_display() {
  if [[ -n ${KANPYON_XVFB_PID:-} ]]; then
    kill "$KANPYON_XVFB_PID" 2>/dev/null || true
    wait "$KANPYON_XVFB_PID" 2>/dev/null || true
  fi
  KANPYON_XVFB_PID=
}
