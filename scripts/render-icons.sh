#!/bin/sh
# Renders the application icon's PNG sizes from its SVG into resources/icons/hicolor; run it after
# changing the SVG, look at every PNG and commit them.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
icons="$root/resources/icons/hicolor"
svg="$icons/scalable/apps/zumira6.svg"
command -v rsvg-convert >/dev/null || sh "$root/scripts/setup-debian.sh" librsvg2-bin
for size in 16 24 32 48 64 128 256; do
  mkdir -p "$icons/${size}x${size}/apps"
  rsvg-convert --width "$size" --height "$size" "$svg" --output "$icons/${size}x${size}/apps/zumira6.png"
  echo "$icons/${size}x${size}/apps/zumira6.png"
done
