#!/usr/bin/env bash
# wine-run.sh PREFIX PROGRAM [ARGS...]
# Runs a Windows program under Wine the way Tonvia's users run it: ANSI code page 936
# (LC_ALL=zh_CN.UTF-8), no Mono/Gecko prompts, a display (an Xvfb of its own when DISPLAY is
# unset), in the throw-away prefix PREFIX (made ready by wine-prefix.sh on first use).
# WINEARCH=win64 runs 64-bit programs with Wine's 64-bit loader in a 64-bit prefix; the default,
# win32, is the program's own platform.
#
# Where the kernel runs i386 programs only under emulation (tools/host-arch.sh), a 32-bit program
# runs as 64-bit Windows runs it, in a 64-bit prefix: Wine's own services there are 64-bit
# programs that run natively, and only the program itself is emulated. In a 32-bit prefix the
# first process would start half a dozen emulated services, minutes of CPU.
set -euo pipefail

prefix=$1
shift
mkdir -p "$(dirname "$prefix")"
prefix=$(cd "$(dirname "$prefix")" && pwd)/$(basename "$prefix")  # Wine wants it absolute
export WINEARCH=${WINEARCH:-win32} WINEDEBUG=${WINEDEBUG:--all}
if [ "$WINEARCH" = win32 ] && [ "$("$(dirname "$0")/host-arch.sh")" = win64 ]; then
  WINEARCH=win64
fi
export LC_ALL=zh_CN.UTF-8 LANG=zh_CN.UTF-8
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

if [ -z "${DISPLAY:-}" ]; then
  exec 8>"$prefix.display.lock"
  flock 8
  if [ -f "$prefix.display" ] && xdpyinfo -display "$(cat "$prefix.display")" >/dev/null 2>&1; then
    DISPLAY=$(cat "$prefix.display")
  else
    rm -f "$prefix.display"
    exec 3<> <(:)
    setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 </dev/null &
    echo $! >"$prefix.display.pid"
    read -r -t 30 number <&3
    exec 3<&-
    DISPLAY=":$number"
    echo "$DISPLAY" >"$prefix.display"
  fi
  flock -u 8
  exec 8>&-
  export DISPLAY
fi

"$(dirname "$0")/wine-prefix.sh" "$prefix"

export WINEPREFIX=$prefix
if [ "$WINEARCH" = win64 ]; then loader=/usr/lib/wine/wine64; else loader=wine; fi

# Runs a command that outlives this script with none of the caller's descriptors: one it kept
# (the output pipe of ctest, say) would leave the caller waiting for its end until a time-out.
# Standard input is the caller's choice (redirect the call), output goes nowhere.
detached() {
  local fd
  for fd in /proc/$BASHPID/fd/*; do
    fd=${fd##*/}
    [ "$fd" -gt 2 ] && eval "exec $fd>&-"
  done
  exec "$@" >/dev/null 2>&1
}

# Whether a Wine server runs for this prefix: it works in a folder named after the prefix's
# device and inode. (pgrep warns about, and may match nothing for, a name pattern over 15
# characters; each server's name is asked for on its own.)
session_running() {
  local id pid
  id=$(printf 'server-%x-%x' "$(stat -c %d "$prefix")" "$(stat -c %i "$prefix")")
  for pid in $(for name in wineserver wineserver32 wineserver64; do pgrep -x "$name"; done); do
    [ "$(basename "$(readlink "/proc/$pid/cwd" || true)")" = "$id" ] && return 0
  done
  return 1
}

# A session is started by programs of our own, never by the caller's: Wine's services and its
# desktop process (explorer.exe /desktop) inherit the descriptors of the program that starts
# them, and the persistent server keeps them too. The desktop is made by the first program that
# needs a window, and ends a second after the last program using it; so a command interpreter
# reading a pipe that nobody writes uses it for the whole session, and a program that makes a
# window makes it before the caller's program runs.
exec 7>"$prefix.session.lock"
flock 7
if ! session_running; then
  (detached setsid wineserver -p </dev/null) || true
  rm -f "$prefix.session"
  mkfifo "$prefix.session"
  (detached setsid "$loader" cmd.exe <>"$prefix.session") &
  (detached "$loader" rundll32.exe user32.dll,GetDesktopWindow </dev/null) || true
fi
flock -u 7
exec 7>&-
exec "$loader" "$@"
