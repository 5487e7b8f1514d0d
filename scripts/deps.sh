#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
# SPDX-License-Identifier: MIT
# Installs the Debian packages a make target needs, only those missing.
# Usage: scripts/deps.sh [LIST...]   e.g. `scripts/deps.sh build kit`; no LIST means all.
# Each LIST is scripts/packages-LIST.txt, package names separated by blanks, # comments.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lists=()
if [ $# -eq 0 ]; then
  lists=("$here"/packages-*.txt)
else
  for name in "$@"; do
    [ -f "$here/packages-$name.txt" ] || { echo "deps: no package list $name (scripts/packages-$name.txt)" >&2; exit 2; }
    lists+=("$here/packages-$name.txt")
  done
fi
want=$(cat "${lists[@]}" | sed 's/#.*//' | tr -s ' \n' '\n' | sed '/^$/d' | sort -u)
missing=()
for p in $want; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "deps: missing packages: ${missing[*]}; run as root or install them with apt-get" >&2
  exit 1
fi
echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
