#!/usr/bin/env bash
# The test command: installs what is missing, builds the native, win64 and win32 presets and runs
# their tests (natively, then under Wine with code page 936), the end-to-end tests included, plus
# short fuzz runs of the module image checks and the key parser. Exits non-zero on any failure.
#
# Which Windows tests run where follows the host (tools/host-arch.sh):
# - a host whose kernel runs i386 programs runs everything on both builds;
# - a 64-bit-only host runs everything on the win64 build, natively, and on the win32 build only
#   the tests whose code differs by word size (label wordsize), without the network: there
#   Wine's 32-bit side runs under qemu's user-mode emulation, where every Wine process takes
#   about a minute of CPU to start, socket calls stall for good and now and then a process
#   crashes. Those tests run one at a time; tools/wine-run.sh runs them in a 64-bit prefix, where
#   Wine's own services run natively.
# A Windows test that fails runs once more; one that then passes is still named in the summary
# ("FAILED ONCE"). The end-to-end tests hold the window to answer within 250 ms under Wine, which
# a busy host's scheduling can miss once (docs/testing.md).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if [ "$(id -u)" = 0 ]; then
  tools/setup.sh || exit 1
else
  echo "test: not root, skipping tools/setup.sh (run it as root once)"
fi

failed=0
# Tests that failed once and passed when run again: printed with the summary, so that an
# intermittent fault does not pass unseen.
failed_once=()
step() {
  echo "== $*"
  "$@" || { echo "test: FAILED: $*"; failed=1; }
}

fuzz() {  # fuzz pe|key
  tools/fuzz-$1.sh 60 >build/fuzz-$1.log 2>&1
  local rc=$?
  grep -E '^(Done|stat::number_of_executed_units)' build/fuzz-$1.log || tail -n 20 build/fuzz-$1.log
  return $rc
}

# Wine processes and the test displays end with the run.
cleanup() {
  for arch in win64 win32; do
    for prefix in build/$arch/wineprefix build/$arch/e2e/wineprefix; do
      [ -d "$prefix" ] && WINEPREFIX="$root/$prefix" wineserver -k >/dev/null 2>&1
      if [ -f "$prefix.display.pid" ]; then
        kill "$(cat "$prefix.display.pid")" >/dev/null 2>&1
        rm -f "$prefix.display.pid" "$prefix.display"
      fi
    done
  done
  return 0
}
trap cleanup EXIT

# The first process of a Wine session boots its services, which takes minutes where Wine's 32-bit
# side is emulated; do it once per build tree here so that no test's time limit pays for it.
wine_session() {  # wine_session win32|win64
  WINEARCH=$1 timeout 1800 tools/wine-run.sh "$root/build/$1/wineprefix" cmd.exe /c exit \
    >"build/$1/wine-session.log" 2>&1 </dev/null
}

# Runs ctest with args; the tests that fail run once more, and the command fails only when one
# of them fails again.
ctest_with_rerun() {
  local preset=$1
  ctest --preset "$preset" "${@:2}" && return 0
  local list=build/$preset/Testing/Temporary/LastTestsFailed.log
  [ -s "$list" ] || return 1
  local first
  first=$(cut -d: -f2- "$list" | tr '\n' ' ')
  echo "test: failed on the first run, run once more: $first"
  ctest --preset "$preset" --rerun-failed "${@:2}" || return 1
  failed_once+=("$preset: $first")
}

build() {  # build win32|win64|native
  step cmake --preset "$1"
  step cmake --build --preset "$1"
}

native_arch=$(tools/host-arch.sh)
echo "test: this host runs the $native_arch build natively"

build native
step ctest --preset native
step fuzz pe
step fuzz key

build win64
step wine_session win64
step ctest_with_rerun win64

build win32
step wine_session win32
if [ "$native_arch" = win32 ]; then
  step ctest_with_rerun win32
else
  echo "test: Wine's 32-bit side is emulated here: the win32 build runs only its word-size tests" \
       "(label wordsize), without the network"
  step ctest_with_rerun win32 -L wordsize -LE network --parallel 1
fi

echo "== summary"
for entry in "${failed_once[@]}"; do echo "test: FAILED ONCE, passed when run again: $entry"; done
[ "$failed" = 0 ] && echo "test: passed" || echo "test: FAILED (see the lines above)"
exit $failed
