#!/bin/sh
# The real program under Xvfb prints without a printer: Ctrl+P says that no printer is set, the
# dialog "印刷" prints the page on screen into a PDF file in the home folder; then the preview
# (Alt+F, I) shows the sheet and its print button writes the file again. Exit 77 (skipped)
# without Xvfb, xdotool, ImageMagick or pdfinfo.
# Usage: realprint.sh PROGRAM CORPUS_DIR
set -u
program=$1
corpus=$2
for tool in xvfb-run xdotool import compare pdfinfo; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
[ -d "$corpus/jww" ] || { echo "skipped: no corpus folder $corpus/jww"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/drawings" "$work/config/QX" "$work/tmp" "$work/home"
find "$corpus/jww" -maxdepth 1 -iname '*.jww' | sort | head -n 12 | while read -r f; do cp "$f" "$work/drawings/"; done
# Four cells a page.
printf '[Settings]\nDivide_Mode=32776\n' > "$work/config/QX/Zumira6.conf"
export ZUM_WORK="$work" ZUM_PROGRAM="$program" ZUM_TOOLS="$(cd "$(dirname "$0")" && pwd)/xvfbtools.sh"

xvfb-run -a -s "-screen 0 1280x800x24" sh -c '
  . "$ZUM_TOOLS"
  # No print server is reachable, whatever this machine has: nothing goes to a real printer.
  HOME="$ZUM_WORK/home" CUPS_SERVER="$ZUM_WORK/no-cups.sock" XDG_CONFIG_HOME="$ZUM_WORK/config" \
    TMPDIR="$ZUM_WORK/tmp" "$ZUM_PROGRAM" "$ZUM_WORK/drawings" &
  pid=$!
  pdf="$ZUM_WORK/home/drawings.pdf"
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "Zumira6" | head -n 1)
  [ -n "$window" ] || fail "no window appeared"
  settle || fail "the first page never settled"

  # Waits for the PDF and checks its page count.
  printed() {
    i=0
    while [ ! -s "$pdf" ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i + 1)); done
    [ -s "$pdf" ] || fail "no PDF was written ($1)"
    pdfinfo "$pdf" | grep -Eq "^Pages: +1$" || fail "the PDF is not one sheet ($1)"
  }

  xdotool windowfocus --sync "$window" key ctrl+p
  answer_box
  answer "^印刷$"
  printed "print"
  ls -a "$ZUM_WORK/home" | grep -q "\.part$" && fail "a part file was left"
  rm -f "$pdf"

  open_preview
  settle || fail "the preview never settled"
  [ -e "$pdf" ] && fail "the preview wrote the PDF before its print button"
  xdotool windowfocus --sync "$preview" key alt+p
  printed "preview"

  quit_by_menu
  exit 0
' || exit 1
echo "ok: Ctrl+P printed the page into a PDF, the preview showed it and its print button printed it"
