#!/usr/bin/env bash
# host-arch.sh [win32|win64]
# Prints the Windows build that this host runs natively, for the scripts that run the program
# (demo, end-to-end tests, perf.py, screenshots, the test command): win32 where the kernel runs
# i386 programs itself, win64 where it does not. A given build name is checked and printed as it
# is, so callers can pass their --arch value through here.
#
# Wine's 32-bit side is made of i386 Linux programs. tools/setup.sh hands them to qemu's
# user-mode emulation (binfmt_misc entry qemu-i386) exactly when the kernel cannot run them;
# without that entry an i386 program that starts shows that the kernel runs them.
set -euo pipefail

case "${1:-}" in
  win32 | win64) echo "$1"; exit 0 ;;
  "") ;;
  *) echo "host-arch.sh: unknown build $1 (win32 or win64)" >&2; exit 1 ;;
esac

if grep -qs '^enabled' /proc/sys/fs/binfmt_misc/qemu-i386; then
  echo win64
elif /usr/lib/wine/wineserver32 --version >/dev/null 2>&1; then
  echo win32
else
  echo win64
fi
