#!/bin/bash
# "Windows起動時に開始" in メニュー設定: nothing is in the user's Run key until the user ticks it;
# the tick writes the value "Kanpyon" with the program's path in quotes (read back with reg
# query), and choosing it again removes the value.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin 28-start-with-windows

run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
# The Run value named Kanpyon as reg query prints it (empty when there is none).
run_value() {
  wine reg query "$run_key" /v Kanpyon </dev/null >"$E2E_DIR/reg.stdout" 2>"$E2E_DIR/reg.stderr" || true
  tr -d '\r' <"$E2E_DIR/reg.stdout" | awk '$1 == "Kanpyon" { sub(/^[ \t]*Kanpyon[ \t]+REG_SZ[ \t]+/, ""); print }'
}
value_is() { [[ "$(run_value)" == "$1" ]]; }

# Top level with fresh settings: お気に入り, メニュー設定, ... ; the tick is メニュー設定's last item.
choose_tick() {
  e2e_open_menu || return 1
  e2e_menu_keys Down Down Right Up Return
}

e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; e2e_end; }
e2e_expect "no Run value before the tick (found '$(run_value)')" value_is ""

choose_tick
e2e_expect "the tick writes the program's path in quotes (found '$(run_value)')" \
  e2e_wait_until 50 value_is '"C:\Kanpyon\Kanpyon.exe"'

choose_tick
e2e_expect "the untick removes the value (found '$(run_value)')" e2e_wait_until 50 value_is ""

e2e_expect "the close request is taken" e2e_probe close
e2e_expect "the program ends" e2e_wait_program_exit 15
e2e_expect "the exit leaves the Run key without the value" value_is ""

e2e_end
