#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
# SPDX-License-Identifier: MIT
# Static analysis of src/, tools/, the kit's runtime (toolchain/runtime/), its compiler plugin
# (toolchain/check/), its stack analysis (toolchain/stack/), its placement of hot code
# (toolchain/place/) and the runners of GCC's suites
# (toolchain/suites/):
# clang-tidy (.clang-tidy) and cppcheck; and every file's copyright and licence
# (reuse lint: an SPDX header, or an entry in .reuse/dep5 for files without comments). The POSIX sources are read through BUILD-DIR's
# compile database; the Windows sources as the MinGW-w64 cross compiler sees them, the
# kit's runtime and the torture tests' harness as the ARM cross compiler does. Prints
# every finding; exits 1 when there is one.
# Usage: scripts/analyse.sh [BUILD-DIR]   (default: build; `make analyse` configures it)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
database=$build/compile_commands.json
jobs=$(nproc)
for program in clang-tidy cppcheck reuse x86_64-w64-mingw32-g++-posix arm-none-eabi-g++; do
  command -v "$program" >/dev/null || { echo "analyse: $program is missing (scripts/deps.sh)" >&2; exit 2; }
done
[ -f "$database" ] || { echo "analyse: no $database; configure the build first" >&2; exit 2; }
cd "$root"

# The system include folders of a GCC cross compiler, as clang arguments; GCC's own
# intrinsics headers are left to clang's.
systemincludes() {
  echo | "$1" "${@:2}" -E -x c++ - -v 2>&1 |
    sed -n '/#include <...> search starts here:/,/End of search list./p' | grep '^ ' |
    grep -v '/gcc/[^/]*/[^/]*/include\(-fixed\)\?$' | sed 's/^ */-isystem/'
}

posix=$(grep -o '"file": "[^"]*"' "$database" | sed 's/"file": "//; s/"$//' |
  grep -E "^$root/(src|tools|toolchain/check|toolchain/stack|toolchain/place|toolchain/suites)/" | sort -u)
windows=$(ls src/*-win32.cpp src/*/*-win32.cpp)
# terminate.cpp, the one part of the runtime compiled with exceptions, apart.
terminate=toolchain/runtime/stop/terminate.cpp
runtime=$(ls toolchain/runtime/*/*.cpp toolchain/suites/torture/harness.cpp | grep -v "^$terminate\$")
# The runtime's parts include runtime.h and the stop's headers by name.
runtimeincludes=(-Itoolchain/runtime -Itoolchain/runtime/stop)
mapfile -t mingw < <(systemincludes x86_64-w64-mingw32-g++-posix)
# The kit's runtime is compiled against the kit's own libraries (lib/gba.specs).
[ -f "$build/devkitadv/lib/gba.specs" ] || { echo "analyse: no $build/devkitadv/lib/gba.specs; build the kit first" >&2; exit 2; }
mapfile -t arm < <(systemincludes arm-none-eabi-g++ -specs="$build/devkitadv/lib/gba.specs" -mcpu=arm7tdmi -mthumb)

findings=$build/analysis
mkdir -p "$findings"
status=0

echo "analyse: clang-tidy"
echo "$posix" | xargs -P "$jobs" -n 4 clang-tidy --quiet -p "$build" >"$findings/posix.txt" 2>&1 || status=1
# shellcheck disable=SC2086
clang-tidy --quiet $windows -- --target=x86_64-w64-mingw32 -std=c++17 -nostdinc++ "${mingw[@]}" -Isrc \
  >"$findings/windows.txt" 2>&1 || status=1
# shellcheck disable=SC2086
clang-tidy --quiet $runtime -- --target=arm-none-eabi -mcpu=arm7tdmi -mthumb -std=c++17 -fno-exceptions \
  -fno-rtti -nostdinc++ "${runtimeincludes[@]}" "${arm[@]}" >"$findings/runtime.txt" 2>&1 || status=1
clang-tidy --quiet "$terminate" -- --target=arm-none-eabi -mcpu=arm7tdmi -mthumb -std=c++17 \
  -nostdinc++ "${runtimeincludes[@]}" "${arm[@]}" >>"$findings/runtime.txt" 2>&1 || status=1

echo "analyse: cppcheck"
# Left out: useStlAlgorithm (plain loops are the house style) and readdirCalled
# (readdir_r is the deprecated one; readdir is safe on a stream of one's own).
cppcheckflags=(--enable=warning,style,performance,portability --inline-suppr --quiet --error-exitcode=1
  --library=posix --library=googletest --suppress=useStlAlgorithm --suppress=readdirCalled -j "$jobs")
cppcheck "${cppcheckflags[@]}" --project="$database" --file-filter="$root/src/*" --file-filter="$root/tools/*" \
  --file-filter="$root/toolchain/stack/*" --file-filter="$root/toolchain/place/*" \
  --file-filter="$root/toolchain/suites/*" \
  >"$findings/cppcheck.txt" 2>&1 || status=1
# shellcheck disable=SC2086
cppcheck "${cppcheckflags[@]}" --language=c++ --std=c++17 -Isrc "${runtimeincludes[@]}" -D_WIN32 $windows $runtime \
  "$terminate" \
  >>"$findings/cppcheck.txt" 2>&1 || status=1
# The kit's compiler plugin, without GCC's own headers.
cppcheck "${cppcheckflags[@]}" --language=c++ --std=c++17 toolchain/check/*.cpp >>"$findings/cppcheck.txt" 2>&1 ||
  status=1

echo "analyse: reuse lint"
reuse --root "$root" lint >"$findings/reuse.txt" 2>&1 || { status=1; cat "$findings/reuse.txt"; }

for file in posix windows runtime cppcheck; do
  grep -v '^[0-9]* warnings\? generated\.$' "$findings/$file.txt" || true
done
if [ "$status" -ne 0 ]; then
  echo "analyse: findings above (also in $findings/)" >&2
  exit 1
fi
echo "analyse: nothing found"
