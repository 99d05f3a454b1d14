#!/bin/sh
# The real program under Xvfb on one drawing in one cell: the pointer's wheel zooms it (the
# screen changes), and a two-button drag left and down steps back in the view history to the
# very first view (the screen is as it was). Exit 77 (skipped) without Xvfb, xdotool or
# ImageMagick. The window is 1280x800 and the cell lies right of x = 300.
# Usage: realnavigation.sh PROGRAM CORPUS_DIR
set -u
program=$1
corpus=$2
for tool in xvfb-run xdotool import compare convert; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
drawing=$(find "$corpus/jww" -maxdepth 1 -iname '*.jww' 2>/dev/null | sort | head -n 1)
[ -n "$drawing" ] || { echo "skipped: no drawing in $corpus/jww"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/drawings" "$work/config/QX" "$work/tmp"
cp "$drawing" "$work/drawings/"
printf '[Settings]\nDivide_Mode=32775\n' > "$work/config/QX/Zumira6.conf"
export ZUM_WORK="$work" ZUM_PROGRAM="$program" ZUM_TOOLS="$(cd "$(dirname "$0")" && pwd)/xvfbtools.sh"

xvfb-run -a -s "-screen 0 1280x800x24" sh -c '
  . "$ZUM_TOOLS"
  # Whether two screenshots agree right of the folder pane (the tree may scroll meanwhile).
  same_cell() {
    convert "$1" -crop 900x700+300+70 +repage "$ZUM_WORK/c1.png"
    convert "$2" -crop 900x700+300+70 +repage "$ZUM_WORK/c2.png"
    [ "$(compare -metric AE "$ZUM_WORK/c1.png" "$ZUM_WORK/c2.png" null: 2>&1)" = "0" ]
  }
  XDG_CONFIG_HOME="$ZUM_WORK/config" TMPDIR="$ZUM_WORK/tmp" "$ZUM_PROGRAM" "$ZUM_WORK/drawings" &
  pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "Zumira6" | head -n 1)
  [ -n "$window" ] || fail "no window appeared"
  settle || fail "the first page never settled"
  # Over the drawing, well right of the folder pane.
  xdotool mousemove --window "$window" 800 420 click 1
  settle || fail "the click never settled"
  cp "$ZUM_WORK/b.png" "$ZUM_WORK/first.png"
  xdotool click 4
  settle || fail "the zoom never settled"
  same_cell "$ZUM_WORK/first.png" "$ZUM_WORK/b.png" && fail "the wheel did not zoom"
  xdotool mousedown 1 mousedown 3 mousemove_relative -- -60 60 mousemove_relative -- -60 60 mouseup 1 mouseup 3
  settle || fail "the step back never settled"
  same_cell "$ZUM_WORK/first.png" "$ZUM_WORK/b.png" || fail "the drag did not go back to the first view"
  kill "$pid"
  wait "$pid" 2>/dev/null
  exit 0
' || exit 1
echo "ok: the wheel zoomed the one cell and a two-button drag went back to its first view"
