#!/bin/sh
# make run: the window on a folder. Without a display (no DISPLAY and no WAYLAND_DISPLAY) the
# window starts under Xvfb, waits for its first page, and a screenshot is written.
# Usage: scripts/run-window.sh PROGRAM FOLDER SCREENSHOT
set -eu
program=$1
folder=$2
shot=$3
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program" "$folder"
fi
echo "no display (DISPLAY and WAYLAND_DISPLAY are unset): starting the window under Xvfb;"
echo "its screenshot goes to $shot"
mkdir -p "$(dirname "$shot")"
export ZUM_RUN_PROGRAM="$program" ZUM_RUN_FOLDER="$folder" ZUM_RUN_SHOT="$shot"
xvfb-run -a -s "-screen 0 1280x800x24" sh -c '
  set -eu
  home=$(mktemp -d)
  XDG_CONFIG_HOME="$home/config" "$ZUM_RUN_PROGRAM" "$ZUM_RUN_FOLDER" &
  pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "Zumira6" | head -n 1)
  sleep 3
  import -window root "$ZUM_RUN_SHOT"
  xdotool windowfocus --sync "$window" key --clearmodifiers alt+f x || kill "$pid"
  wait "$pid" || true
  rm -rf "$home"
'
echo "screenshot: $shot"
