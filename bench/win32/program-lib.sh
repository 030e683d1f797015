# shellcheck shell=bash
# What the benchmarks of the real program share (sourced after tests/e2e/lib.sh and e2e_begin):
# the trees they run on, starting the program on one, a rebuild as the user asks for it, and the
# process as Unix sees it.

# bench_tree FOLDER GROUPS SUBS FILES: under the Windows path FOLDER, GROUPS folders of SUBS
# sub-folders each, every folder holding FILES files in the mix of bench/win32/BenchTree.h.
bench_tree() {
  python3 - "$(e2e_unix_path "$1")" "$2" "$3" "$4" <<'PY'
import os, sys
root, groups, subs, files = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
mix = [(".exe", 12), (".lnk", 14), (".url", 6), (".txt", 12), (".doc", 8), (".xls", 5), (".pdf", 10),
       (".jpg", 10), (".png", 6), (".zip", 5), (".ini", 4), (".dll", 3), (".htm", 2), ("", 3)]
exts = [ext for ext, count in mix for _ in range(count)]
def folder(path):
    os.makedirs(path, exist_ok=True)
    for n in range(files):
        open(os.path.join(path, "Item %04d%s" % (n, exts[n % 100])), "a").close()
for g in range(groups):
    group = os.path.join(root, "Group %02d" % g)
    folder(group)
    for s in range(subs):
        folder(os.path.join(group, "Sub %02d" % s))
PY
}

# bench_programs [OTHER.exe]: BENCH_PROGRAMS, the programs to measure in turns: Kanpyon.exe,
# and OTHER.exe (another build, one made before a change, say) copied in as Other.exe.
bench_programs() {
  BENCH_PROGRAMS=(Kanpyon.exe)
  [[ -z ${1:-} ]] && return 0
  [[ -f $1 ]] || { e2e_fail "no program at $1"; return 1; }
  cp "$1" "$E2E_PROGRAM_DIR/Other.exe"
  BENCH_PROGRAMS+=(Other.exe)
}

# bench_start PROGRAM FOLDER: C:\Kanpyon\PROGRAM started with FOLDER (a Windows path) as its
# user folder, every file shown, Favorites and the Desktop hidden; returns once its tray icon is
# there.
bench_start() {
  E2E_PROGRAM_WIN="C:\\Kanpyon\\$1"
  printf '[System]\r\nPath=%s\r\n[SelFile]\r\nAllFiles=1\r\nWebFile=0\r\nDiskFile=0\r\n' "$2" \
    >"$E2E_PROGRAM_DIR/${1%.exe}.INI"
  e2e_start_program || return 1
  e2e_wait_tray_icon 30 || { e2e_fail "the tray icon did not appear"; return 1; }
}

# The CPU time the program's process has used so far, in clock ticks.
bench_cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$E2E_PROGRAM_PID/stat"; }

# Waits until the program has used no CPU time for a second (the icon loader has delivered
# everything, a build has ended), 300 s at most.
bench_wait_idle() {
  local last now quiet=0
  last=$(bench_cpu_ticks) || return 1
  for _ in $(seq 1200); do
    sleep 0.25
    now=$(bench_cpu_ticks) || return 1
    if [[ $now == "$last" ]]; then
      ((++quiet >= 4)) && return 0
    else
      quiet=0
    fi
    last=$now
  done
  return 1
}

# The program's resident memory in KB (Unix's VmRSS of the Wine process that runs it: the
# program runs in a prefix of its own architecture, so that process is the one started).
bench_rss_kb() { awk '$1 == "VmRSS:" { print $2 }' "/proc/$E2E_PROGRAM_PID/status"; }

# メニュー更新, chosen in the tray menu as a user would: from the bottom of the menu Kanpyon終了,
# 情報, 機能, メニュー設定; メニュー更新 is its second item (a sub-menu opened by the Right key has
# its first item selected). The build runs as the menu closes.
bench_rebuild() {
  e2e_right_click_icon
  e2e_wait_menu 10 || { e2e_fail "the menu did not open"; return 1; }
  e2e_menu_keys Up Up Up Up Right Down Return
  e2e_wait_menus_closed || { e2e_fail "the menu did not close"; return 1; }
}
