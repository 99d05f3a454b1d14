# Shell functions of the real-window tests, sourced inside their Xvfb session. ZUM_WORK is the
# test's scratch folder; pid, when set, is the program that fail stops, window its main window.
fail() { echo "FAIL: $*"; kill "$pid" 2>/dev/null; exit 1; }
# The screen settles when two screenshots a moment apart are the same; the last is $ZUM_WORK/b.png.
settle() {
  i=0
  while [ $i -lt 40 ]; do
    import -window root "$ZUM_WORK/a.png"; sleep 0.25; import -window root "$ZUM_WORK/b.png"
    [ "$(compare -metric AE "$ZUM_WORK/a.png" "$ZUM_WORK/b.png" null: 2>&1)" = "0" ] && return 0
    i=$((i + 1))
  done
  return 1
}
# Leaves through the menu of $window (Alt+F, then X) and checks that the program $pid ended well.
quit_by_menu() {
  xdotool windowfocus --sync "$window" key alt+f
  sleep 0.5
  xdotool key x
  i=0
  while kill -0 "$pid" 2>/dev/null && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
  kill -0 "$pid" 2>/dev/null && fail "Alt+F, X did not end the program"
  wait "$pid" || fail "the program ended with an error"
}
# Opens the print preview of $window through the menu (Alt+F, I) on a machine without a printer:
# the message that none is set and the dialog "印刷" are answered; the preview is then $preview.
open_preview() {
  xdotool windowfocus --sync "$window" key alt+f
  sleep 1
  xdotool key i
  answer_box
  answer "^印刷$"
  preview=$(timeout 30 xdotool search --sync --onlyvisible --name "^印刷プレビュー$" | head -n 1)
  [ -n "$preview" ] || fail "no preview appeared"
}
# Waits for a window titled as the main one but not it (the message box) and presses Return.
answer_box() {
  i=0
  box=
  while [ -z "$box" ] && [ $i -lt 300 ]; do
    box=$(xdotool search --onlyvisible --name "Zumira6" 2>/dev/null | grep -vx "$window" | head -n 1)
    [ -n "$box" ] || sleep 0.1
    i=$((i + 1))
  done
  [ -n "$box" ] || fail "no message box appeared"
  sleep 0.3
  xdotool windowfocus --sync "$box" key Return
}
# Waits for the window named $1 and presses Return in it.
answer() {
  dialog=$(timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n 1)
  [ -n "$dialog" ] || fail "no window \"$1\" appeared"
  sleep 0.3
  xdotool windowfocus --sync "$dialog" key Return
}
