#!/bin/sh
# SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
# SPDX-License-Identifier: MIT
# A Wine prefix the end-to-end cases share.
#   prefix.sh setup PREFIX BINDIR GBAFIX  makes it afresh: a persistent wineserver, so each
#                                         run starts in well under a second, and a DevKit
#                                         Advance at C:\devkitadv: gcc.exe and objcopy.exe
#                                         from BINDIR in bin, GBAFIX as tools\gbafix.exe;
#                                         when BINDIR holds a cc1plus.exe, it goes where
#                                         DevKit Advance keeps its own, and the DLL it
#                                         imports, fakeiconv.dll, into bin
#   prefix.sh cleanup PREFIX              stops its wineserver and removes it
set -eu
action=$1
WINEPREFIX=$2
WINEDEBUG=-all
export WINEPREFIX WINEDEBUG

stopserver() {
  if [ -d "$WINEPREFIX" ]; then wineserver -k </dev/null >/dev/null 2>&1 || true; fi
}

case $action in
setup)
  bindir=$3
  gbafix=$4
  stopserver  # one left by an interrupted run
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  # Started apart from our output, which the test runner reads to its end.
  wineserver -p </dev/null >/dev/null 2>&1
  # No Mono or Gecko: nothing here needs them.
  if ! WINEDLLOVERRIDES="mscoree,mshtml=" wine wineboot --init </dev/null >"$WINEPREFIX/wineboot.log" 2>&1; then
    cat "$WINEPREFIX/wineboot.log" >&2
    exit 1
  fi
  devkit=$WINEPREFIX/drive_c/devkitadv
  mkdir -p "$devkit/bin" "$devkit/tools"
  cp "$bindir/gcc.exe" "$bindir/objcopy.exe" "$devkit/bin/"
  cp "$gbafix" "$devkit/tools/gbafix.exe"
  if [ -f "$bindir/cc1plus.exe" ]; then
    mkdir -p "$devkit/lib/gcc-lib/arm-agb-elf/3.2.2"
    cp "$bindir/cc1plus.exe" "$devkit/lib/gcc-lib/arm-agb-elf/3.2.2/"
    cp "$bindir/fakeiconv.dll" "$devkit/bin/"
  fi
  ;;
cleanup)
  stopserver
  rm -rf "$WINEPREFIX"
  ;;
*)
  echo "usage: prefix.sh setup PREFIX BINDIR GBAFIX | cleanup PREFIX" >&2
  exit 2
  ;;
esac
