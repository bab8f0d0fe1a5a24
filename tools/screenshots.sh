#!/usr/bin/env bash
# screenshots.sh [--arch win32|win64]
# Runs build/ARCH/tonvia.exe on an Xvfb of its own, with Wine drawing the window frames and
# captions itself (no window manager runs there), and saves PNGs under build/screenshots/ARCH/:
#   main.png      the main window with a detected song title and its key text
#   tutorial.png  the tutorial window
#   book.png      the key-book window with a few keys imported
#   desktop-*.png the whole desktop behind each of them
# ARCH is the build this host runs natively (tools/host-arch.sh) unless --arch names one. The
# prefix build/screenshots/ARCH/wineprefix is made on first use (tools/wine-prefix.sh) and holds
# a prepared C:\vazada.ini, so no warning shows. Needs that build's tonvia.exe and driver.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
case "${1:-}" in
  --arch) arch=$("$root/tools/host-arch.sh" "${2:-}") ;;
  --arch=*) arch=$("$root/tools/host-arch.sh" "${1#--arch=}") ;;
  "") arch=$("$root/tools/host-arch.sh") ;;
  *) echo "usage: screenshots.sh [--arch win32|win64]" >&2; exit 1 ;;
esac
echo "screenshots of the $arch build"
out=$root/build/screenshots/$arch
prefix=$out/wineprefix
exe=$root/build/$arch/tonvia.exe
driver=$root/build/$arch/tonvia-driver.exe
for f in "$exe" "$driver"; do
  [ -f "$f" ] || { echo "screenshots.sh: missing $f (build the $arch preset)" >&2; exit 1; }
done
export WINEARCH=$arch
mkdir -p "$out"

# The programs run through wine-run.sh, which gives the prefix an Xvfb of its own (DISPLAY unset)
# and a persistent server; both are stopped on exit.
unset DISPLAY
cleanup() {
  WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
  if [ -f "$prefix.display.pid" ]; then
    kill "$(cat "$prefix.display.pid")" 2>/dev/null || true
    rm -f "$prefix.display.pid" "$prefix.display"
  fi
}
trap cleanup EXIT

"$root/tools/wine-prefix.sh" "$prefix"
# Windows not managed by a window manager get their frames and captions from Wine. (A virtual
# desktop would do the same, but its window fails to be created where Wine's 32-bit side is
# emulated.) The server is not running yet, so user.reg can be edited.
if ! grep -q 'X11 Driver' "$prefix/user.reg"; then
  printf '\n[Software\\\\Wine\\\\X11 Driver] %s\n"Managed"="N"\n' "$(date +%s)" >>"$prefix/user.reg"
fi

printf '[酷狗]\r\n酷狗盘符=E\r\n' | iconv -f UTF-8 -t GBK >"$prefix/drive_c/vazada.ini"

run_driver() {
  "$root/tools/wine-run.sh" "$prefix" "$driver" "$@" >"$out/driver.out" 2>&1 </dev/null || {
    echo "screenshots.sh: driver $* failed:" >&2
    cat "$out/driver.out" >&2
    exit 1
  }
}

echo "starting tonvia.exe"
"$root/tools/wine-run.sh" "$prefix" "$exe" >"$out/tonvia.log" 2>&1 </dev/null &

# What a detected song looks like: the title cut from the lyric file name and its key text.
run_driver wait-visible 600 \
  set title "晴天" \
  set results $'《晴天》 原调：G大调 基调：G 速度：69 BPM\r\n\r\n《晴天》(Live) 原调：A大调 基调：A' \
  sleep 1500

# The windows are centred on the 1024 x 768 screen.
capture() {  # name width height
  local left=$(((1024 - $2) / 2)) top=$(((768 - $3) / 2))
  import -display "$(cat "$prefix.display")" -window root "$out/desktop-$1.png"
  convert "$out/desktop-$1.png" -crop "$2x$3+$left+$top" +repage "$out/$1.png"
  echo "saved $out/$1.png"
}
capture main 449 314

run_driver click tutorial sleep 4000
capture tutorial 587 473

run_driver close-title "设置教程"

# A few keys, imported through the window's file request (the driver cannot work a file dialog).
printf '歌名,我的调\r\n晴天,G大调\r\n稻香,"降B调, 比原调低半音"\r\n七里香,C调\r\n,没有歌名\r\n' >"$out/keys.csv"
run_driver command "曲库…" wait-window "曲库" 60 \
  book-file import "Z:$(echo "$out/keys.csv" | tr / '\\')" sleep 1500
capture book 596 500

run_driver window-key "曲库" search esc book-gone 60 close wait-gone 120
