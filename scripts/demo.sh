#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
# SPDX-License-Identifier: MIT
# Builds examples/hello with velmoragba and the bundled kit in a fresh
# demo/hello/, then boots the finished kwt.gba in mGBA (headless), saves its
# screen as demo/hello/kwt.png and compares it with the expected picture.
# Usage: scripts/demo.sh [BUILD-DIR]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
tool=$build/velmoragba
kit=$build/devkitadv
romshot=$build/tools/romshot/romshot
expected=$root/examples/expected/hello.png

for need in "$tool" "$kit/bin/gcc" "$kit/tools/gbafix" "$romshot"; do
  if [ ! -x "$need" ]; then
    echo "demo: $need is missing; build first (make)" >&2
    exit 1
  fi
done

demo=$root/demo/hello
rm -rf "$demo"
mkdir -p "$demo"
cp "$root/examples/hello/main.cpp" "$root/examples/hello/ee.dat" "$demo/"

(cd "$demo" && DEVKITADV=$kit "$tool" </dev/null)

if [ ! -f "$demo/kwt.gba" ]; then
  echo "demo: velmoragba made no kwt.gba in $demo" >&2
  exit 1
fi
status=0
"$romshot" "$demo/kwt.gba" --png "$demo/kwt.png" --expect "$expected" || status=$?
echo "demo: ROM        $demo/kwt.gba ($(stat -c %s "$demo/kwt.gba") bytes)"
echo "demo: screenshot $demo/kwt.png"
exit $status
