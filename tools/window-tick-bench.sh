#!/usr/bin/env bash
# window-tick-bench.sh [--arch win32|win64] [REPEATS]
# Times whole detection ticks on the real main window (app/bench/window_tick_bench.cpp) against
# the local key-database site on a free port, for pages from 32 KiB to 8 MiB on one line and on
# many lines and for long key texts, with the window's slowest answer meanwhile. Prints a
# Markdown table. Builds first the build this host runs natively (tools/host-arch.sh), or the one
# --arch names.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

forced=
if [ "${1:-}" = --arch ]; then
  forced=${2:?window-tick-bench: --arch win32|win64}
  shift 2
fi
arch=$(tools/host-arch.sh $forced)
build=build/$arch
echo "window-tick-bench: the $arch build" >&2

cmake --preset "$arch" >/dev/null
cmake --build --preset "$arch" --target window_tick_bench >/dev/null

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 tools/keysite/keysite.py --background --port "$port" --out "$build/window-tick-bench-site.out"
stop() {
  python3 tools/keysite/keysite.py --stop --port "$port" >/dev/null 2>&1 || true
}
trap stop EXIT

# Helpers of a new Wine session keep the caller's output open: start the session apart.
WINEARCH=$arch tools/wine-run.sh "$build/wineprefix" cmd.exe /c exit >"$build/wine-session.log" 2>&1 </dev/null
WINEARCH=$arch tools/wine-run.sh "$build/wineprefix" "$build/app/window_tick_bench.exe" \
  "http://127.0.0.1:$port" "${1:-3}" </dev/null
