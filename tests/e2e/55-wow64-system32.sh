#!/bin/bash
# WOW64 as a user of a 64-bit Windows meets it, in a 64-bit prefix: a program that exists only as
# a 64-bit one in C:\Windows\System32 (a copy of the marker, put nowhere else: not into SysWOW64),
# a shortcut to it, and a user folder inside System32. The 64-bit Kanpyon lists the folder and
# starts both the program in it and the shortcut's target. The 32-bit Kanpyon in the same prefix
# sees what a 32-bit process sees: System32 is SysWOW64 for it (the File System Redirector), so
# the user folder is not there and it starts the program without its entries, and the shortcut,
# listed from a folder outside System32, starts nothing.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 55-wow64-system32
[[ $E2E_ARCH == x64 ]] || e2e_skip "needs the x64 program (KANPYON_ARCH=x64)"
x86_build=${KANPYON_BUILD_X86:-$(e2e_build_of x86)}
[[ -f $x86_build/Kanpyon.exe ]] || { e2e_fail "no x86 program in $x86_build (build the win32 preset)"; e2e_end; }

system32=$E2E_DRIVE_C/windows/system32
syswow64=$E2E_DRIVE_C/windows/syswow64
cp "$E2E_BUILD/marker.exe" "$system32/kanpyon-only64.exe"
mkdir -p "$system32/Kanpyon Tools" "$E2E_DRIVE_C/Links"
cp "$E2E_BUILD/marker.exe" "$system32/Kanpyon Tools/Inner.exe"
e2e_expect "the probe makes a shortcut to the 64-bit-only program" \
  e2e_probe shortcut 'C:\windows\system32\kanpyon-only64.exe' 'C:\windows\system32\Kanpyon Tools\Only64.lnk'
cp "$system32/Kanpyon Tools/Only64.lnk" "$E2E_DRIVE_C/Links/"
e2e_expect "nothing of it is in SysWOW64" test ! -e "$syswow64/kanpyon-only64.exe" -a ! -e "$syswow64/Kanpyon Tools"
# Chooses with the keys and waits up to 30 s, by the clock, for the started program's trace: a
# 64-bit program's first start in a fresh prefix takes its time on a loaded machine.
choose_until_started() {  # choose_until_started FILE KEYS...
  local file=$1
  shift
  e2e_open_menu || return 1
  e2e_menu_keys "$@"
  e2e_wait_for 30 test -f "$file"
}
settings() { printf '[System]\r\nPath=%s\r\n[SelFile]\r\nAllFiles=1\r\nWebFile=0\r\nDiskFile=0\r\n' "$1"; }

# ---- The 64-bit program: the folder in System32, its program and the shortcut's target start.
settings 'C:\Windows\System32\Kanpyon Tools' >"$E2E_INI"
e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; e2e_end; }
e2e_open_menu && {
  e2e_measure_menu menu-x64
  # Inner.exe, Only64, then メニュー設定, 機能, 情報 and Kanpyon終了.
  e2e_expect "x64: the System32 folder's two entries and the four fixed items show (found $(e2e_menu_measure lines))" \
    test "$(e2e_menu_measure lines)" -eq 6
  e2e_menu_keys Escape
}
e2e_expect "x64: the shortcut starts the 64-bit-only program in System32" \
  choose_until_started "$system32/kanpyon-only64.exe.ran" Down Down Return
# A fresh start for the second launch: a right click right after a launch is a case of its own.
e2e_probe close >/dev/null
e2e_expect "x64: the program ends on close" e2e_wait_program_exit 15
e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; e2e_end; }
e2e_expect "x64: the program inside the System32 folder starts" \
  choose_until_started "$system32/Kanpyon Tools/Inner.exe.ran" Down Return
e2e_probe close >/dev/null
e2e_expect "x64: the program ends on close" e2e_wait_program_exit 15
rm -f "$system32/kanpyon-only64.exe.ran" "$system32/Kanpyon Tools/Inner.exe.ran"

# ---- The 32-bit program in the same prefix.
e2e_move_program 'C:\Kanpyon32'
cp "$x86_build/Kanpyon.exe" "$E2E_PROGRAM_DIR/Kanpyon.exe"
e2e_expect "the second program is the x86 one" test "$(kanpyon_program_arch "$E2E_PROGRAM_DIR/Kanpyon.exe")" = x86
settings 'C:\Windows\System32\Kanpyon Tools' >"$E2E_INI"
e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "x86: the icon did not dock in the tray"; e2e_end; }
e2e_open_menu && {
  e2e_measure_menu menu-x86
  e2e_expect "x86: the folder in System32 is not there for it, only the four fixed items show (found $(e2e_menu_measure lines))" \
    test "$(e2e_menu_measure lines)" -eq 4
  e2e_menu_keys Escape
}
e2e_probe close >/dev/null
e2e_expect "x86: the program ends on close" e2e_wait_program_exit 15
# A user folder it cannot see is kept as the user chose it (a stick or a share may come back),
# so the x64 program's settings survive a run of the x86 one.
e2e_expect "x86: the close wrote its settings" grep -q '^ExeFile=' "$E2E_INI"
e2e_expect "x86: the folder stays in its settings" grep -qF 'Path=C:\Windows\System32\Kanpyon Tools' "$E2E_INI"

settings 'C:\Links' >"$E2E_INI"
e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "x86: the icon did not dock in the tray"; e2e_end; }
e2e_open_menu && {
  e2e_measure_menu menu-x86-links
  e2e_expect "x86: the shortcut outside System32 is listed (found $(e2e_menu_measure lines))" \
    test "$(e2e_menu_measure lines)" -eq 5
  e2e_menu_keys Down Return
}
# The shell resolves the shortcut's target in the 32-bit view, SysWOW64, where there is no such
# program: Wine's shell starts nothing and shows no box. The trace would come within a second or
# two, as it did for the 64-bit program above.
box=$(e2e_wait_message_box 5 || true)
e2e_log "x86: five seconds after choosing the shortcut: box '$box'"
e2e_expect "x86: the shortcut's 64-bit-only target does not start" test ! -e "$system32/kanpyon-only64.exe.ran"
e2e_expect "x86: nor does anything of that name in SysWOW64" test ! -e "$syswow64/kanpyon-only64.exe.ran"
e2e_end
