#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
# SPDX-License-Identifier: MIT
# GCC's own test suites against the kit, through GCC's own driver: DejaGnu's
# runtest over the testsuite of Debian's gcc-arm-none-eabi-source, with the
# site file CMake made in the build (site.exp) and the GBA board
# (boards/gba.exp). The suites: gcc.c-torture/execute (with ieee and
# builtins), gcc.c-torture/compile, gcc.dg/torture (with tls and
# stackalign) for C, g++.dg/torture (with stackalign) for C++, each test at
# -O0 and -O3. JOBS runtest processes share each tool's tests (GCC's own
# GCC_RUNTEST_PARALLELIZE_DIR), and GCC's contrib/dg-extract-results.sh
# joins their gcc.sum, g++.sum and logs in OUT. Then the results are held
# against known.txt: the run fails on a FAIL, XPASS, UNRESOLVED or ERROR
# it does not list, and on fewer PASSes in a suite than it records.
#   torture.sh BUILD-TORTURE-FOLDER OUT [-j JOBS] [--sample]
# With --sample, a fixed sample (every 25th test of each suite, every
# 50th of the compile suite) for make test.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 2 ] || { echo "usage: torture.sh BUILD-TORTURE-FOLDER OUT [-j JOBS] [--sample]" >&2; exit 2; }
build=$1 out=$2
shift 2
jobs=1 sample=no
while [ $# -gt 0 ]; do
  case $1 in
  -j) jobs=$2; shift 2 ;;
  --sample) sample=yes; shift ;;
  *) echo "torture.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
command -v runtest >/dev/null || { echo "torture.sh: runtest is missing (Debian's dejagnu; scripts/deps.sh torture)" >&2; exit 2; }
testsuite=$build/gcc/testsuite
[ -d "$testsuite/lib" ] || { echo "torture.sh: no GCC testsuite in $testsuite (Debian's gcc-arm-none-eabi-source)" >&2; exit 2; }

# The .exp files of each tool's suites, and the folder of each, under the testsuite.
gccsuites="execute.exp:gcc.c-torture/execute ieee.exp:gcc.c-torture/execute/ieee
builtins.exp:gcc.c-torture/execute/builtins compile.exp:gcc.c-torture/compile
dg-torture.exp:gcc.dg/torture tls.exp:gcc.dg/torture/tls stackalign.exp:gcc.dg/torture/stackalign"
gxxsuites="dg-torture.exp:g++.dg/torture stackalign.exp:g++.dg/torture/stackalign"

# runtest's arguments for a tool's suites: each .exp whole, or, for the
# sample, with every Nth of its tests (sorted by name) after the "=".
selection() {
  local suite exp folder every files
  for suite in $1; do
    exp=${suite%%:*} folder=$testsuite/${suite#*:}
    if [ "$sample" = no ]; then
      printf '%s\n' "$exp"
      continue
    fi
    every=25
    [ "$exp" = compile.exp ] && every=50
    files=$(find "$folder" -maxdepth 1 -type f \( -name '*.c' -o -name '*.C' \) -printf '%f\n' | LC_ALL=C sort |
      awk -v n="$every" 'NR % n == 1' | tr '\n' ' ')
    printf '%s\n' "$exp=$files"
  done
}

rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
build=$(cd "$build" && pwd)
# Runs tool's suites in JOBS runtest processes and joins what they leave.
runtool() {
  local tool=$1 suites=$2 i
  local -a args
  local chosen
  chosen=$(selection "$suites")
  mapfile -t args <<<"$chosen"
  mkdir -p "$out/$tool-claims"
  for i in $(seq "$jobs"); do
    mkdir -p "$out/$tool-$i"
    cp "$build/site.exp" "$out/$tool-$i/"
    (
      cd "$out/$tool-$i" || exit 1
      # runtest's status says only that some test did not pass: the .sum judges.
      GCC_RUNTEST_PARALLELIZE_DIR="$out/$tool-claims" \
        runtest --tool "$tool" --target_board gba "${args[@]}" >runtest.out 2>&1 || :
    ) &
  done
  wait
  "$build/contrib/dg-extract-results.sh" "$out/$tool"-[0-9]*/"$tool.sum" >"$out/$tool.sum"
  "$build/contrib/dg-extract-results.sh" -L "$out/$tool"-[0-9]*/"$tool.log" >"$out/$tool.log"
}
start=$(date +%s)
runtool gcc "$gccsuites"
runtool g++ "$gxxsuites"
echo "torture.sh: $(( $(date +%s) - start )) s; results in $out/gcc.sum and $out/g++.sum"

# Each tool's summary, as the .sum files give it.
for tool in gcc g++; do
  sed -n '/=== .* Summary ===/,$p' "$out/$tool.sum"
done

# known.txt against the results: "<RESULT>: <test as the .sum names it> | <why>"
# for each non-pass that is known, and "pass <tool> <suite .exp> <count>"
# (or "samplepass" for the sample) for the passes each suite must keep.
awk -v mode="$sample" -v out="$out" '
  function squeeze(s) { gsub(/[ \t]+/, " ", s); sub(/^ /, "", s); sub(/ $/, "", s); return s }
  FILENAME ~ /known\.txt$/ {
    if ($0 ~ /^#/ || $0 ~ /^[ \t]*$/) next
    if ($1 == "pass" || $1 == "samplepass") {
      if (($1 == "samplepass") == (mode == "yes")) floor[$2 " " $3] = $4
      next
    }
    split($0, parts, " [|] ")
    known[squeeze(parts[1])] = 1
    next
  }
  FNR == 1 { tool = FILENAME; sub(/.*\//, "", tool); sub(/\.sum$/, "", tool) }
  /^Running .*\.exp \.\.\.$/ { suite = $2; sub(/.*\//, "", suite); section = tool " " suite; next }
  /^(FAIL|XPASS|UNRESOLVED|ERROR):/ {
    key = squeeze($0)
    if (key in known) seen[key] = 1
    else { print "torture: not in known.txt: " key; bad = 1 }
  }
  /^PASS:/ { passes[section]++ }
  END {
    for (s in floor)
      if (passes[s] + 0 < floor[s] + 0) {
        print "torture: " s " has " passes[s] + 0 " PASSes, known.txt records " floor[s] ": a PASS was lost"
        bad = 1
      }
    if (mode == "no")
      for (k in known)
        if (!(k in seen)) { print "torture: known.txt lists what no longer happens: " k; bad = 1 }
    for (s in passes) print "torture: " s " " passes[s] " PASSes" > (out "/passes.txt")
    exit bad
  }
' "$here/known.txt" "$out/gcc.sum" "$out/g++.sum"
echo "torture.sh: every result as known.txt expects"
