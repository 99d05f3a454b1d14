#!/bin/sh
# The real program under Xvfb: it opens a folder of drawings, F6 turns the page (the screen
# changes), Alt+F then X leaves through the menu, the settings file is written and the private
# temporary folder is gone. Exit 77 (skipped) without Xvfb, xdotool or ImageMagick.
# Usage: realwindow.sh PROGRAM CORPUS_DIR
set -u
program=$1
corpus=$2
for tool in xvfb-run xdotool import compare; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
[ -d "$corpus/jww" ] || { echo "skipped: no corpus folder $corpus/jww"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/drawings" "$work/config" "$work/tmp"
find "$corpus/jww" -maxdepth 1 -iname '*.jww' | sort | head -n 20 | while read -r f; do cp "$f" "$work/drawings/"; done
export ZUM_WORK="$work" ZUM_PROGRAM="$program" ZUM_TOOLS="$(cd "$(dirname "$0")" && pwd)/xvfbtools.sh"

xvfb-run -a -s "-screen 0 1280x800x24" sh -c '
  . "$ZUM_TOOLS"
  XDG_CONFIG_HOME="$ZUM_WORK/config" TMPDIR="$ZUM_WORK/tmp" "$ZUM_PROGRAM" "$ZUM_WORK/drawings" &
  pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "Zumira6" | head -n 1)
  [ -n "$window" ] || fail "no window appeared"
  ls "$ZUM_WORK/tmp" | grep -q "^ZUM" || fail "no private temporary folder while running"
  settle || fail "the first page never settled"
  cp "$ZUM_WORK/b.png" "$ZUM_WORK/page1.png"
  xdotool windowfocus --sync "$window" key F6
  settle || fail "the second page never settled"
  [ "$(compare -metric AE "$ZUM_WORK/page1.png" "$ZUM_WORK/b.png" null: 2>&1)" != "0" ] || fail "F6 did not change the page"
  quit_by_menu
  exit 0
' || exit 1

[ -s "$work/config/QX/Zumira6.conf" ] || { echo "FAIL: no settings file written"; exit 1; }
if ls "$work/tmp" | grep -q "^ZUM"; then echo "FAIL: the temporary folder was left behind"; exit 1; fi
echo "ok: window shown, F6 turned the page, Alt+F X ended it, settings written, temporary folder removed"
