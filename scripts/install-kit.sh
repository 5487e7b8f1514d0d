#!/usr/bin/env bash
# Installs the kit the build assembled (<build>/devkitadv) as /opt/devkitadv,
# where velmoragba looks when DEVKITADV is not set.
# Usage: scripts/install-kit.sh [BUILD-DIR [TARGET-DIR]]   (defaults: build, /opt/devkitadv)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
target=${2:-/opt/devkitadv}
kit=$build/devkitadv

if [ ! -x "$kit/bin/gcc" ] || [ ! -x "$kit/bin/objcopy" ] || [ ! -f "$kit/lib/crt0.o" ] ||
   [ ! -f "$kit/lib/gba.ld" ] || [ ! -x "$kit/tools/gbafix" ]; then
  echo "install-kit: no complete kit in $kit; build first (make)" >&2
  exit 1
fi

# Copy beside the target first, then swap, so a failed copy leaves the old kit.
mkdir -p "$(dirname "$target")"
rm -rf "$target.new"
cp -a "$kit" "$target.new"
rm -rf "$target"
mv "$target.new" "$target"
echo "install-kit: kit installed in $target"
