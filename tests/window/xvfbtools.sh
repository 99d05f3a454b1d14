# Shell functions of the real-window tests, sourced inside their Xvfb session. ZUM_WORK is the
# test's scratch folder; pid, when set, is the program that fail stops.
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
