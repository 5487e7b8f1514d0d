#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
# SPDX-License-Identifier: MIT
# Runs velmoragba on examples/hello where users meet it and saves each screen at the
# closing key wait: in xterm (doc/screen-xterm.png) with the Linux kit, and in Wine's
# console window (doc/screen-wineconsole.png) as velmoragba.exe with C:\devkitadv
# holding the Wine suite's gcc.exe and objcopy.exe, which run the Linux kit, and the
# zip's gbafix.exe. Both on a display of its own (Xvfb).
# Usage: scripts/screenshots.sh [BUILD-DIR]   (default: build; make screenshots builds first)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
tool=$build/velmoragba
kit=$build/devkitadv
xwdtopng=$build/tests/xwdtopng
exe=$build/tests/wine/windows/velmoragba.exe
linuxkit=$build/tests/wine/linuxkit
gbafix=$(echo "$build"/tests/wine/zip/velmoragba-*-windows/devkitadv/tools/gbafix.exe)
prompt='Press any key to continue . . . '

for need in "$tool" "$kit/bin/gcc" "$xwdtopng" "$exe" "$linuxkit/gcc.exe" "$linuxkit/objcopy.exe" "$gbafix"; do
  if [ ! -e "$need" ]; then
    echo "screenshots: $need is missing; build first (make screenshots)" >&2
    exit 1
  fi
done
for program in Xvfb xterm xdotool xwd wine wineconsole wineserver; do
  command -v "$program" >/dev/null || { echo "screenshots: $program is missing (scripts/deps.sh terminal wine)" >&2; exit 1; }
done

work=$build/screenshots
prefix=$work/prefix
xvfb='' xterm=''
finish() {
  [ -n "$xterm" ] && kill "$xterm" 2>/dev/null
  "$root/tests/wine/prefix.sh" cleanup "$prefix"
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}
trap finish EXIT
rm -rf "$work"
mkdir -p "$work"

# Checks every tenth of a second, for at most a minute, until the command succeeds.
waitfor() {
  local tries=600
  until "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || { echo "screenshots: gave up waiting for: $*" >&2; exit 1; }
    sleep 0.1
  done
}

# A display of our own: Xvfb writes the number it picked to the file.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
waitfor grep -q . "$work/display"
export DISPLAY=:$(head -n 1 "$work/display")

# The dump of a window as a PNG picture.
shoot() {
  xwd -id "$1" -silent >"$work/shot.xwd"
  "$xwdtopng" "$work/shot.xwd" "$2"
}

# Whether a window of the given title is there, noted in $work/window.
haswindow() {
  xdotool search --name "$1" >"$work/window" 2>/dev/null
}

# xterm with its own colours (black on white), in a UTF-8 locale.
mkdir "$work/hello"
cp "$root/examples/hello/main.cpp" "$root/examples/hello/ee.dat" "$work/hello/"
(cd "$work/hello" && exec env -u NO_COLOR LC_ALL=C.UTF-8 DEVKITADV="$kit" \
  xterm -T xterm -fa 'DejaVu Sans Mono' -fs 11 -geometry 80x24 -fg black -bg white \
  -l -lf "$work/xterm.log" -e "$tool") >"$work/xterm.out" 2>&1 &
xterm=$!
waitfor grep -sqF "$prompt" "$work/xterm.log"
waitfor haswindow '^VelmoraGBA'
window=$(head -n 1 "$work/window")
sleep 1  # xterm draws a moment after it logs
shoot "$window" "$root/doc/screen-xterm.png"
xdotool windowfocus --sync "$window" key space
wait "$xterm"
xterm=''

# Wine's console window, the exe copied into the project folder as INSTALL.txt suggests.
"$root/tests/wine/prefix.sh" setup "$prefix" "$linuxkit" "$gbafix"
project=$prefix/drive_c/hello
mkdir "$project"
cp "$root/examples/hello/main.cpp" "$root/examples/hello/ee.dat" "$exe" "$project/"
(cd "$project" && exec env -u NO_COLOR WINEPREFIX="$prefix" WINEDEBUG=-all DEVKITADV="$kit" \
  wineconsole velmoragba.exe) >"$work/wineconsole.out" 2>&1 &
# The header stamp is the last step before the key wait; then the window stops changing.
stamped() {
  [ -f "$project/kwt.gba" ] && [ "$(od -An -tx1 -j178 -N1 "$project/kwt.gba" | tr -d ' ')" = 96 ]
}
waitfor stamped
waitfor haswindow '^VelmoraGBA'
window=$(head -n 1 "$work/window")
settled() {
  xwd -id "$window" -silent >"$work/before.xwd"
  sleep 1
  xwd -id "$window" -silent >"$work/after.xwd"
  cmp -s "$work/before.xwd" "$work/after.xwd"
}
waitfor settled
"$xwdtopng" "$work/after.xwd" "$root/doc/screen-wineconsole.png"
xdotool windowfocus --sync "$window" key space
echo "screenshots: doc/screen-xterm.png ($(stat -c %s "$root/doc/screen-xterm.png") bytes)," \
  "doc/screen-wineconsole.png ($(stat -c %s "$root/doc/screen-wineconsole.png") bytes)"
