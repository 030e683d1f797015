#!/bin/bash
# A close while 任意フォルダ指定's settings dialog is open: the folder just chosen has not been
# confirmed, so the settings file keeps the folder in force before the choice, both when
# Kanpyon終了 is chosen from the tray menu (which stays usable) and when the session ends. Once
# its dialog is confirmed, the same choice is what the exit writes.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/dialog-lib.sh"

e2e_begin 63-close-during-folder-choice
for folder in Work Other; do
  mkdir -p "$(e2e_unix_path "C:\\$folder")"
  : >"$(e2e_unix_path "C:\\$folder\\in-$folder.txt")"
done
# Thousands of folders beside them make the drive's node in the folder browser slow to expand, as
# a loaded machine does: the walk to a folder must wait for the tree, not for a time.
(cd "$(e2e_unix_path 'C:\')" && mkdir $(printf 'Zz%04d ' $(seq 3000)))
e2e_settings_with 'System/Path=C:\Work' >"$E2E_DIR/settings.expected"

saved_folder() { e2e_settings_of "$E2E_INI" | awk -F= '$1 == "System/Path" { print $2 }'; }

# Starts the program, chooses C:\Other in the folder browser and leaves its settings dialog open.
choose_other_and_wait() {
  # The file holds only the folder in force, so what the close writes shows.
  printf '[System]\r\nPath=C:\\Work\r\n' >"$E2E_INI"
  e2e_start_program || e2e_end
  e2e_require "the tray icon docks ($1)" e2e_wait_tray_icon 15
  open_browser 1
  choose_in_browser Other
  e2e_require "the settings dialog opens for the chosen folder ($1)" wait_dialog
}

# ---- Kanpyon終了 from the tray menu ----
choose_other_and_wait "exit"
e2e_right_click_icon
e2e_require "the tray menu opens while the dialog is open" e2e_wait_menu 10
e2e_menu_keys Up Return
e2e_expect "Kanpyon終了 ends the program with the dialog open" e2e_wait_program_exit 15
e2e_expect "the exit kept the folder in force (found: $(saved_folder))" e2e_settings_are "$E2E_INI" "$E2E_DIR/settings.expected"

# ---- A log-off ----
choose_other_and_wait "log-off"
e2e_probe_background query-end-session
e2e_probe_result answer
e2e_expect "the session end query is answered yes (answer: ${answer:-none})" test "$answer" = 1
e2e_expect "the query kept the folder in force (found: $(saved_folder))" e2e_settings_are "$E2E_INI" "$E2E_DIR/settings.expected"
e2e_expect "the session end reaches the main window" e2e_probe end-session
e2e_expect "the program ends with the session" e2e_wait_program_exit 15

# ---- The same choice confirmed ----
e2e_start_program || e2e_end
e2e_require "the tray icon docks (confirmed)" e2e_wait_tray_icon 15
open_browser 1
choose_in_browser Other
dialog_key Return
e2e_probe close >/dev/null || true
e2e_expect "the program ends after the close request" e2e_wait_program_exit 15
e2e_expect "the exit wrote the confirmed folder (found: $(saved_folder))" test "$(saved_folder)" = 'C:\Other'

e2e_end
