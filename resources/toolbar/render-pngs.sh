#!/bin/sh
# Renders every toolbar SVG here to NAME.png (16 px) and NAME@2x.png (32 px), which the resource
# file bundles so that no SVG support is needed at run time; run it after changing an SVG, look at
# the PNGs and commit them.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
command -v rsvg-convert >/dev/null || sh "$here/../../scripts/setup-debian.sh" librsvg2-bin
for svg in "$here"/*.svg; do
  name=${svg%.svg}
  rsvg-convert --width 16 --height 16 "$svg" --output "$name.png"
  rsvg-convert --width 32 --height 32 "$svg" --output "$name@2x.png"
done
