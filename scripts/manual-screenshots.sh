#!/bin/sh
# The manual's screenshots, made from the real window under Xvfb so that they can be made again
# whenever the window changes. The window runs with a home folder of its own that holds the
# bundled samples as "図面/サンプル", so that the pictures show a user's folders, not this machine's;
# it is /tmp/sekkei when that name is free, as the print preview's header names the folder.
# Usage: scripts/manual-screenshots.sh [BUILD]   (default: build)
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)
images="$source_dir/docs/manual/images"
mkdir -p "$images"
if mkdir /tmp/sekkei 2>/dev/null; then scratch=/tmp/sekkei; else scratch=$(mktemp -d /tmp/sekkei.XXXXXX); fi
trap 'rm -rf "$scratch"' EXIT
home="$scratch"
mkdir -p "$home/図面/サンプル" "$home/図面/申請図" "$home/図面/竣工図" "$scratch/.config/QX"
cp "$source_dir"/samples/*.jww "$home/図面/サンプル/"
# The kind box on "Jww図面", nine cells, the folder pane 260 pixels wide.
printf '[Files]\nFileType=4\n\n[Settings]\nDrive_X=260\nDivide_Mode=32777\n' > "$scratch/.config/QX/Zumira6.conf"
export ZUM_SHOT_PROGRAM="$build/app/ui/zumira6" ZUM_SHOT_HOME="$home" ZUM_SHOT_CONFIG="$scratch/.config" ZUM_SHOT_IMAGES="$images"
export ZUM_WORK="$scratch" ZUM_TOOLS="$source_dir/tests/window/xvfbtools.sh"
env -u DISPLAY -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 1280x800x24" sh -c '
  set -eu
  . "$ZUM_TOOLS"
  # Without a print server the preview says so first and prints into a PDF file.
  HOME="$ZUM_SHOT_HOME" XDG_CONFIG_HOME="$ZUM_SHOT_CONFIG" CUPS_SERVER="$ZUM_WORK/.no-cups.sock" \
    "$ZUM_SHOT_PROGRAM" "$ZUM_SHOT_HOME/図面/サンプル" &
  pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "Zumira6" | head -n 1)
  xdotool windowsize --sync "$window" 1280 800 windowmove --sync "$window" 0 0
  xdotool mousemove 1279 799
  sleep 3
  import -window root "$ZUM_SHOT_IMAGES/window.png"
  open_preview
  sleep 3
  import -window "$preview" "$ZUM_SHOT_IMAGES/print-preview.png"
  xdotool windowfocus --sync "$preview" key Escape
  sleep 0.5
  xdotool windowfocus --sync "$window" key --clearmodifiers alt+f x || kill "$pid"
  wait "$pid" || true
'
for image in window print-preview; do
  convert "$images/$image.png" -strip -define png:compression-level=9 "$images/$image.png"
done
echo "screenshots in $images"
