#!/bin/sh
# The manual's screenshots, made from the real window under Xvfb so that they can be made again
# whenever the window changes. The window runs with a home folder of its own that holds the
# bundled samples as "図面/サンプル", so that the pictures show a user's folders, not this machine's.
# Usage: scripts/manual-screenshots.sh [BUILD]   (default: build)
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)
images="$source_dir/docs/manual/images"
mkdir -p "$images"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
home="$scratch/sekkei"
mkdir -p "$home/図面/サンプル" "$home/図面/申請図" "$home/図面/竣工図" "$scratch/config/QX"
cp "$source_dir"/samples/*.jww "$home/図面/サンプル/"
# The kind box on "Jww図面", nine cells, the folder pane 260 pixels wide.
printf '[Files]\nFileType=4\n\n[Settings]\nDrive_X=260\nDivide_Mode=32777\n' > "$scratch/config/QX/Zumira6.conf"
export ZUM_SHOT_PROGRAM="$build/app/ui/zumira6" ZUM_SHOT_HOME="$home" ZUM_SHOT_CONFIG="$scratch/config" ZUM_SHOT_IMAGES="$images"
env -u DISPLAY -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 1280x800x24" sh -c '
  set -eu
  HOME="$ZUM_SHOT_HOME" XDG_CONFIG_HOME="$ZUM_SHOT_CONFIG" "$ZUM_SHOT_PROGRAM" "$ZUM_SHOT_HOME/図面/サンプル" &
  pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "Zumira6" | head -n 1)
  xdotool windowsize --sync "$window" 1280 800 windowmove --sync "$window" 0 0
  xdotool mousemove 1279 799
  sleep 3
  import -window root "$ZUM_SHOT_IMAGES/window.png"
  xdotool windowfocus --sync "$window" key --clearmodifiers alt+f x || kill "$pid"
  wait "$pid" || true
'
convert "$images/window.png" -strip -define png:compression-level=9 "$images/window.png"
echo "screenshots in $images"
