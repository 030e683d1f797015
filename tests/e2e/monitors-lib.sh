# shellcheck shell=bash
# Two monitors of different sizes for a scenario, which Xvfb cannot make: Xorg's dummy driver
# with one screen as wide as both and a RandR output per monitor, side by side, the first one
# primary. Sourced after lib.sh; the scenario sets E2E_MONITORS ("1280x1024 800x600") before
# e2e_begin, which then starts this display instead of Xvfb. Needs xserver-xorg-core,
# xserver-xorg-video-dummy and x11-xserver-utils (tools/setup).

# Whether this machine can make the display; the scenario skips otherwise.
monitors_available() {
  command -v Xorg >/dev/null && command -v xrandr >/dev/null &&
    [[ -f /usr/lib/xorg/modules/drivers/dummy_drv.so ]]
}

e2e_start_monitors() {
  local total_width=0 height=0 size w h
  for size in $E2E_MONITORS; do
    w=${size%x*} h=${size#*x}
    total_width=$((total_width + w))
    ((h > height)) && height=$h
  done
  cat >"$E2E_DIR/xorg.conf" <<CONF
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual $total_width $height
  EndSubSection
EndSection
CONF
  local ready=$E2E_DIR/display
  # Xorg picks a free display itself and names it on descriptor 3, as Xvfb does.
  Xorg -displayfd 3 -config "$E2E_DIR/xorg.conf" -noreset -nolisten tcp -logfile "$E2E_DIR/xorg.log" \
    3>"$ready" >"$E2E_DIR/xorg.stdout" 2>&1 &
  E2E_XVFB_PID=$!
  local started=''
  for _ in $(seq 100); do
    kill -0 "$E2E_XVFB_PID" 2>/dev/null || break
    if [[ -s $ready ]] && xdpyinfo -display ":$(head -n1 "$ready")" >/dev/null 2>&1; then
      DISPLAY=:$(head -n1 "$ready")
      export DISPLAY
      started=yes
      break
    fi
    sleep 0.1
  done
  [[ -n $started ]] || { echo "FAIL $E2E_NAME: Xorg did not start (see $E2E_DIR/xorg.log)"; exit 1; }
  # One mode of each monitor's size (the timings only need to be valid) on its own output.
  local output=0 x=0 mode
  for size in $E2E_MONITORS; do
    w=${size%x*} h=${size#*x} mode=kanpyon$output
    xrandr --newmode "$mode" 38.25 "$w" $((w + 32)) $((w + 112)) $((w + 224)) "$h" $((h + 3)) $((h + 7)) $((h + 24))
    xrandr --addmode "DUMMY$output" "$mode"
    xrandr --output "DUMMY$output" --mode "$mode" --pos "${x}x0" $([[ $output == 0 ]] && echo --primary)
    x=$((x + w)) output=$((output + 1))
  done
  xrandr --listmonitors >"$E2E_DIR/monitors.txt"
  e2e_log "monitors: $(tail -n +2 "$E2E_DIR/monitors.txt" | tr -s ' ' | tr '\n' ';')"
}

# The tray at the bottom right of the primary monitor.
e2e_start_monitors_tray() {
  trayer --edge bottom --align right --widthtype pixel --width 200 --height "${E2E_TRAY_HEIGHT:-32}" \
    --monitor primary >"$E2E_DIR/trayer.log" 2>&1 &
  E2E_TRAY_PID=$!
  e2e_wait_tray_panel
}

# Whether the rectangle X Y W H lies wholly inside LEFT TOP RIGHT BOTTOM.
monitors_inside() {  # monitors_inside X Y W H LEFT TOP RIGHT BOTTOM
  (($1 >= $5 && $2 >= $6 && $1 + $3 <= $7 && $2 + $4 <= $8))
}
