#!/bin/bash
# The release zip as a user follows the guide with it: unpacked into the user's own profile,
# where its one folder Kanpyon-<version> comes out, the program started from there docks its
# icon and opens its menu on a right click, with the user's Favorites in it; "Kanpyon終了" chosen
# with the keys ends it, and the settings file it wrote beside itself is the one thing added
# anywhere on drive C:. On the way it takes the pictures of the menu for the README and the
# user guide.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/dialog-lib.sh"

e2e_begin 90-package
# The zip of the program under test: its preset's name ends it.
case $E2E_ARCH in
  x86) preset=win32 ;;
  x64) preset=win64 ;;
esac
# The version the build is configured for: a zip of an older version may still lie there.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$E2E_BUILD/CMakeCache.txt" 2>/dev/null || true)
package=$E2E_BUILD/Kanpyon-$version-$preset.zip
[[ -n $version && -f $package ]] || { e2e_fail "no package in $E2E_BUILD (cmake --build --preset $preset --target package)"; e2e_end; }
# The harness puts a program into C:\Kanpyon; only the probe stays there.
rm "$E2E_PROGRAM_DIR/Kanpyon.exe"

user=$(id -un)
profile=$E2E_DRIVE_C/users/$user
[[ -d $profile/Desktop ]] || { e2e_fail "the prefix has no profile for $user"; e2e_end; }
(cd "$profile" && ls) >"$E2E_DIR/profile-before.txt"
python3 -m zipfile -e "$package" "$profile"
(cd "$profile" && ls) >"$E2E_DIR/profile-after.txt"
new_in_profile=$(comm -13 "$E2E_DIR/profile-before.txt" "$E2E_DIR/profile-after.txt" | tr '\n' ' ')
release_folder=Kanpyon-$version
e2e_expect "the zip unpacks into the one folder $release_folder (found: $new_in_profile)" test "$new_in_profile" = "$release_folder "
folder=$profile/$release_folder
E2E_PROGRAM_WIN="C:\\users\\$user\\$release_folder\\Kanpyon.exe"
E2E_PROGRAM_DIR=$folder
E2E_INI=$folder/Kanpyon.INI

unpacked=$(cd "$folder" && ls | tr '\n' ' ')
e2e_expect "the folder holds Kanpyon.exe, LICENSE.txt and README.txt (found: $unpacked)" \
  test "$unpacked" = "Kanpyon.exe LICENSE.txt README.txt "

# A few favourites, so that the pictures show a menu in use.
favorites=$profile/Favorites
mkdir -p "$favorites/買い物"
for name in 天気予報 ニュース 地図 買い物/本屋; do
  printf '[InternetShortcut]\r\nURL=https://example.com/\r\n' >"$favorites/$name.url"
done

# Every file on drive C: outside Windows' own folder, before and after the run.
files_on_drive() { (cd "$E2E_DRIVE_C" && find . -path ./windows -prune -o -type f -print | sort); }
files_on_drive >"$E2E_DIR/files-before.txt"

e2e_start_program || e2e_end
e2e_wait_tray_icon 15 || { e2e_fail "the icon did not dock in the tray"; e2e_end; }

# The open menu other than the top one: SUB_X, SUB_Y, SUB_W, SUB_H.
submenu_place() {
  local line
  line=$(e2e_probe windows all | awk -F'\t' -v top="$E2E_MENU_X $E2E_MENU_Y" \
    '$3 == "visible" && $8 == "#32768" && $4 " " $5 != top { print $4, $5, $6, $7; exit }' || true)
  [[ -n $line ]] || return 1
  read -r SUB_X SUB_Y SUB_W SUB_H <<<"$line"
}

# Opens the sub-menu below the top menu's Nth item, keeps its picture and its height. The
# keys select the sub-menu's first item, which the pixel measures would take for a bar, so
# sub-menus are told apart by height: items that all show an image are all equally high.
declare -A height
show_submenu() {  # show_submenu N NAME CAPTION
  local downs=() n picture
  for n in $(seq "$1"); do downs+=(Down); done
  e2e_right_click_icon
  e2e_wait_menu 10 || { e2e_fail "the menu did not open for $3"; return 1; }
  e2e_menu_keys "${downs[@]}" Right
  if e2e_wait_until 25 submenu_place; then
    e2e_wait_still "$SUB_X" "$SUB_Y" "$SUB_W" "$SUB_H" || true
    height[$2]=$SUB_H
    e2e_log "$3 at $SUB_X,$SUB_Y size ${SUB_W}x$SUB_H"
    picture=$(menus_screenshot "$2") && e2e_guide_picture "$picture" "$2"
  else
    e2e_fail "$3 did not open"
    height[$2]=0
  fi
  e2e_menu_keys Escape Escape
  e2e_wait_menus_closed || e2e_fail "the menus of $3 did not close"
}

e2e_right_click_icon
e2e_wait_menu 10 || { e2e_fail "no popup menu after a right click on the icon"; e2e_end; }
e2e_measure_menu top-menu
e2e_expect "the menu shows its five items (found $(e2e_menu_measure lines))" test "$(e2e_menu_measure lines)" -eq 5
e2e_menu_keys Escape
e2e_wait_menus_closed || e2e_fail "the menu did not close"

# From the top: お気に入り, メニュー設定, 機能, 情報, Kanpyon終了.
show_submenu 1 menu "お気に入り"
show_submenu 3 menu-functions "機能"
show_submenu 4 menu-info "情報"
e2e_expect "お気に入り lists the four favourites: as high as the four items of 情報 (${height[menu]}, ${height[menu-info]})" \
  test "${height[menu]}" -eq "${height[menu-info]}"

# "Kanpyon終了" is the last item: with nothing selected yet, Up selects it.
e2e_right_click_icon
e2e_wait_menu 10 || { e2e_fail "the menu did not open for Kanpyon終了"; e2e_end; }
e2e_menu_keys Up Return
e2e_expect "the program ends after Kanpyon終了" e2e_wait_program_exit 15
e2e_default_settings >"$E2E_DIR/settings.expected"
e2e_expect "the exit wrote the settings file beside the unpacked program" \
  e2e_settings_are "$E2E_INI" "$E2E_DIR/settings.expected"
files_on_drive >"$E2E_DIR/files-after.txt"
added=$(comm -13 "$E2E_DIR/files-before.txt" "$E2E_DIR/files-after.txt" | tr '\n' ' ')
gone=$(comm -23 "$E2E_DIR/files-before.txt" "$E2E_DIR/files-after.txt" | tr '\n' ' ')
e2e_expect "the settings file is the one file added on drive C: (added: ${added:-none}; gone: ${gone:-none})" \
  test "$added/$gone" = "./users/$user/$release_folder/Kanpyon.INI /"
icon_absent() { [[ -z $(e2e_tray_icon_position || true) ]]; }
e2e_expect "the icon has left the tray" e2e_wait_until 50 icon_absent

e2e_end
