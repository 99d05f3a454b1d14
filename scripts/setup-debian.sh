#!/bin/sh
# Installs the Debian packages the build needs, only those that are missing.
# Usage: scripts/setup-debian.sh [extra package...]
set -eu
here=$(dirname "$0")
packages=$(grep -v '^#' "$here/packages-debian.txt" | tr '\n' ' ')
missing=""
for p in $packages "$@"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0
echo "installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q </dev/null
# shellcheck disable=SC2086
$sudo apt-get install -y -q --no-install-recommends $missing </dev/null
