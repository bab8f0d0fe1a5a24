#!/usr/bin/env bash
# The Tonvia demo: installs what is missing (tools/setup.sh, as root), builds tonvia.exe and the
# driver, then runs the program under Wine against the local key-database site while the player
# simulator plays a few songs (tools/demo.py). Prints the detected titles and key texts, saves
# screenshots in build/demo/ and stops everything it started when it ends.
#   tools/demo.sh [--arch win32|win64] [--keep-open]
# --arch: the build to run; by default the one this host runs natively (tools/host-arch.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

say() { echo "[$(date +%H:%M:%S)] $*"; }

needed=(i686-w64-mingw32-g++-posix x86_64-w64-mingw32-g++-posix wine wineserver Xvfb import cmake
        python3)
missing=()
for tool in "${needed[@]}"; do command -v "$tool" >/dev/null || missing+=("$tool"); done
locale -a 2>/dev/null | grep -qi '^zh_CN\.utf-\?8$' || missing+=(zh_CN.UTF-8)
ls /var/cache/tonvia/src/libjpeg-turbo_*.orig.tar.gz >/dev/null 2>&1 || missing+=(libjpeg-turbo-source)
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" != 0 ]; then
    echo "demo: missing ${missing[*]}; run tools/setup.sh as root first" >&2
    exit 1
  fi
  say "installing what is missing (${missing[*]}) with tools/setup.sh"
  tools/setup.sh
fi

forced=
args=()
while [ $# -gt 0 ]; do
  case $1 in
    --arch) forced=${2:-}; shift 2 || { echo "demo: --arch win32|win64" >&2; exit 1; } ;;
    --arch=*) forced=${1#--arch=}; shift ;;
    *) args+=("$1"); shift ;;
  esac
done
arch=$(tools/host-arch.sh $forced)

say "building the $arch build's tonvia.exe and driver (cmake --preset $arch)"
mkdir -p build/demo
cmake --preset "$arch" >build/demo/configure.log 2>&1 || { cat build/demo/configure.log; exit 1; }
cmake --build --preset "$arch" --target tonvia tonvia-driver

# demo.py stops what it started on any exit; the trap also covers an interrupt that reaches
# this shell first.
python3 tools/demo.py --arch "$arch" ${args[@]+"${args[@]}"} &
demo=$!
trap 'kill -TERM $demo 2>/dev/null || true; wait $demo' INT TERM HUP
wait $demo
