#!/usr/bin/env python3
"""End-to-end fault matrix: tonvia.exe under Wine against a key-database site that misbehaves in
every way a network can, and against bad input typed into the drive-letter field.

For each site fault one song is played; while its page is awaited the driver keeps asking the main
window for its title (WM_GETTEXT) and records the slowest answer. Each case then checks what the
results box and the page field show, and that the program still runs. Pages of every shape far
over the page limit (long lines, short lines, one line, no end) keep the program's peak
memory under its bound. The drive-letter cases check that detection touches
nothing outside the lyric folder of the letter typed.

Usage: test_faults.py --build BUILD_DIR [--site-port PORT]
  --site-port: the port of an already running key-database site (the ctest fixture); without
  it, or when nothing answers there, the test starts a site of its own.
"""
import os
import shutil
import socket
import sys
import time

import e2e_support  # beside this file; makes tools/ importable
from e2e_support import KEYSITE, NOT_FOUND, check, fixture_site
from perf import parse_stats
from tonvia_session import Session, log

WAITING = "等待查询结果"
KEY_TEXT = "《青石巷》 原唱：林晚舟 基调：C大调"
# The window must answer within this many milliseconds while a page is awaited, however large.
ANSWER_LIMIT_MS = 250
# The page fetch gives up after 18 s without data; a case may take that long and more.
CASE_LIMIT_S = "90"
# The most memory the program may take at any time, whatever the page (MiB).
PEAK_MEMORY_LIMIT_MB = 300

answer_times = []
def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def lookup(s, base, song, wanted, exact):
    """Points the program at base, plays song and waits for the results box to show wanted
    (exact: the whole text; else a part of it). Returns (slowest answer in ms, results text)."""
    s.write_settings(drive="E", site=base)
    s.driver("set", "results", WAITING)
    s.play(song)
    output = s.driver("probe-is" if exact else "probe-has", "results", wanted, CASE_LIMIT_S,
                      check=False)
    try:
        slowest = float(output.split("\n", 1)[0])
    except ValueError:
        slowest = float("inf")
    s.driver("wait-has" if not exact else "wait-is", "results", wanted, CASE_LIMIT_S, check=False)
    time.sleep(0.5)  # the tick's last writes follow the one the probe saw
    return slowest, field(s, "results")


def field(s, name):
    """A field's text; the driver's console turns each line break into CR CR LF."""
    return s.driver("get", name).replace("\r\r\n", "\r\n").rstrip("\r\n")


def key_and_a_half():
    """The number of body bytes that holds the first key paragraph whole and half of the
    second."""
    with open(os.path.join(os.path.dirname(KEYSITE), "data", "青石巷.html"), "rb") as f:
        page = f.read()
    second = page.index(b'<div class="text">', page.index(b"<br/>"))
    return second + len('<div class="text">《青石巷》(Live版) 演唱'.encode("utf-8"))


def site_faults(s, site):
    """Each misbehaviour of the site: the results box shows what the page (or its absence)
    gives, and the window answers all the while."""
    refused = f"http://127.0.0.1:{free_port()}"
    cases = [
        # name, base address, song, expected results, exact
        ("hangs before the headers (longer than the time-out)", f"{site}/with/delay=25",
         "林晚舟 - 青石巷", NOT_FOUND, True),
        ("drips one byte every 100 ms", f"{site}/with/trickle=0.1&chunk=1",
         "林晚舟 - 青石巷", KEY_TEXT, False),
        ("resets the connection before the key paragraph", f"{site}/with/reset=150",
         "林晚舟 - 青石巷", NOT_FOUND, True),
        ("resets the connection after a key paragraph and a half",
         f"{site}/with/reset={key_and_a_half()}", "林晚舟 - 青石巷", KEY_TEXT, False),
        ("answers 404", site, "某人 - 无人知晓的歌", NOT_FOUND, True),
        ("refuses the connection", refused, "林晚舟 - 青石巷", NOT_FOUND, True),
        ("has a host name that cannot be resolved", "http://no-such-host.invalid",
         "林晚舟 - 青石巷", NOT_FOUND, True),
        ("sends a zero byte after the key paragraphs", f"{site}/with/nul=tail",
         "林晚舟 - 青石巷", KEY_TEXT, False),
        ("sends a zero byte before the key paragraphs", f"{site}/with/nul=head",
         "林晚舟 - 青石巷", NOT_FOUND, True),
        ("sends broken percent escapes and invalid UTF-8", f"{site}/with/mangle=1",
         "林晚舟 - 青石巷", KEY_TEXT, False),
    ]
    for name, base, song, wanted, exact in cases:
        log(f"-- the site {name}")
        slowest, results = lookup(s, base, song, wanted, exact)
        answer_times.append((name, slowest))
        log(f"slowest window answer while the page was awaited: {slowest:.0f} ms")
        check(slowest <= ANSWER_LIMIT_MS,
              f"{name}: the window answers within {ANSWER_LIMIT_MS} ms ({slowest:.0f} ms)")
        if exact:
            check(results == wanted, f"{name}: the results box shows {wanted!r} ({results[:80]!r})")
        elif "a key paragraph and a half" in name:
            check(results.rstrip() == "\r\n\r\n" + KEY_TEXT,
                  f"{name}: the whole key paragraph is shown, the cut one is not ({results[:80]!r})")
        else:
            check(wanted in results and "\r\n\r\n《青石巷》(Live版)" in results,
                  f"{name}: the key text is shown ({results[:80]!r})")
        page = field(s, "page")
        if "zero byte" in name:
            check(page.endswith("<body>" if "before" in name else "</div>"),
                  f"{name}: the page ends at the zero byte ({page[-40:]!r})")
        if name in ("refuses the connection", "has a host name that cannot be resolved"):
            check(page.strip() == "", f"{name}: the page field is empty")
        check(s.app_running(), f"{name}: the program still runs")


def stop_during_fetch(s, site):
    """Stop while a page is awaited stops the timer at once; the tick in progress still shows
    its key text; Start then runs detection again."""
    s.write_settings(drive="E", site=f"{site}/with/delay=4")
    s.driver("set", "results", WAITING, "set", "title", "")
    s.play("林晚舟 - 青石巷")
    s.driver("wait-not", "title", "", "30")
    time.sleep(1.5)  # the tick now waits for the page
    s.driver("click", "stop", "wait-enabled", "start", "1", "2")
    check(field(s, "results") == WAITING,
          "Stop during a fetch: the results box is untouched while the page is still awaited")
    s.driver("wait-has", "results", "基调", "30")
    check(KEY_TEXT in field(s, "results"), "and the tick in progress still shows its key text")
    s.driver("click", "start", "wait-enabled", "start", "0", "30")


def stats(s):
    return parse_stats(s.driver("stats"))


def big_pages(s, site):
    """Pages of every shape up to far over the page limit: a page under the limit shows its key
    text, a longer one is cut at the limit (so the key paragraph at the end of a 50 MB page is
    not reached), an endless body too; the window answers all the while (the page field's box
    takes the page on a thread of its own), and the program's memory stays under its
    bound throughout."""
    for name, switches, wanted, exact in (
            ("1 MiB on one line", "pad=1048576", KEY_TEXT, False),
            ("50 MB of 1 KiB lines", "pad=52428800&lines=1&width=1024", NOT_FOUND, True),
            ("50 MB of short lines", "pad=52428800&lines=1", NOT_FOUND, True),
            ("50 MB on one line", "pad=52428800", NOT_FOUND, True),
            ("an endless body after the page", "endless=1&lines=1&width=1024", KEY_TEXT, False)):
        slowest, results = lookup(s, f"{site}/with/{switches}", "林晚舟 - 青石巷", wanted, exact)
        answer_times.append((f"sends {name}", slowest))
        if exact:
            check(results == wanted, f"{name}: the results box shows {wanted!r} ({results[:80]!r})")
        else:
            check(KEY_TEXT in results and "\r\n\r\n《青石巷》(Live版)" in results,
                  f"{name}: the key text is shown ({results[:80]!r})")
        check(slowest <= ANSWER_LIMIT_MS, f"{name}: the window answers within "
                                          f"{ANSWER_LIMIT_MS} ms ({slowest:.0f} ms)")
        figures = stats(s)
        log(f"{name}: private {figures['private_kb'] / 1024:.0f} MiB, working set "
            f"{figures['working_set_kb'] / 1024:.0f} MiB, peak working set "
            f"{figures['peak_working_set_kb'] / 1024:.0f} MiB")
        check(s.app_running(), f"{name}: the program still runs")
    # The peak working set holds every private page the process ever had in memory at once
    # (under Wine it is the peak resident size of the whole Wine process), so it bounds the peak
    # private memory from above.
    peak = stats(s)["peak_working_set_kb"] / 1024
    check(0 < peak < PEAK_MEMORY_LIMIT_MB,
          f"the program's peak working set stays under {PEAK_MEMORY_LIMIT_MB} MiB ({peak:.0f} MiB)")


def tree_snapshot(folder):
    entries = {}
    for dirpath, _, filenames in os.walk(folder):
        for name in filenames:
            path = os.path.join(dirpath, name)
            info = os.stat(path)
            entries[path] = (info.st_size, info.st_mtime_ns)
    return entries


def bad_drive_letters(s, site):
    """Bad text in the drive-letter field: detection runs on, touches nothing outside the lyric
    folder of the letter typed, shows nothing wrong, and the program keeps running."""
    s.write_settings(drive="E", site=site)
    drive_c = os.path.join(s.prefix, "drive_c")
    decoys = [os.path.join(drive_c, "KuGou", "Lyric", "歌手 - C盘的歌(Live).krc"),
              os.path.join(s.work, "KuGou", "Lyric", "歌手 - 当前目录的歌(Live).krc"),
              os.path.join(s.lyric_dir, "歌手 - E盘的歌(Live).krc")]
    for decoy in decoys:
        os.makedirs(os.path.dirname(decoy), exist_ok=True)
        with open(decoy, "wb") as f:
            f.write(b"decoy")
    # Where a bad letter could lead a careless path: drive C's and the working folder's
    # KuGou folders, and drive E, the letter before the bad ones.
    watched = [os.path.join(drive_c, "KuGou"), os.path.join(s.work, "KuGou"),
               os.path.dirname(os.path.dirname(s.lyric_dir))]
    before = {folder: tree_snapshot(folder) for folder in watched}
    s.driver("click", "stop", "wait-enabled", "start", "1", "30")
    s.driver("set", "results", WAITING)
    title = field(s, "title")
    for text in ("", "1", "EE", "中", "?", "C:", "Q"):
        s.driver("set", "drive", text, "click", "start", "wait-enabled", "start", "0", "30",
                 "sleep", "2500", "click", "stop", "wait-enabled", "start", "1", "30")
        check(field(s, "drive") == text, f"the drive field keeps {text!r}")
        check(s.app_running(), f"drive {text!r}: the program still runs")
    check(field(s, "results") == WAITING, "the results box is left alone")
    check(field(s, "title") == title, "the song title is left alone")
    for folder in watched:
        after = tree_snapshot(folder)
        changed = sorted(p for p in set(before[folder]) | set(after)
                         if before[folder].get(p) != after.get(p))
        check(changed == [], f"nothing under {folder} was touched: {changed[:5]}")
    s.driver("set", "drive", "E")


def start_detecting(s):
    s.start_app()
    s.driver("find", "240", "wait-visible", "60", "wait-is", "drive", "E", "120")
    s.driver("click", "start", "wait-enabled", "start", "0", "30")


def close_during_large_page(s, site):
    """The window closed while a page just under the limit is fetched or taken by the page
    field's box (which takes a second or more for it): the program ends with exit code 0 each
    time. The box once went from within its taking of the page, and the program crashed."""
    s.write_settings(drive="E", site=f"{site}/with/pad=4190000&lines=1&width=1024")
    for delay in (0.3, 0.6, 0.9, 1.2):
        s.driver("set", "title", "")
        s.play("林晚舟 - 青石巷")
        s.driver("wait-not", "title", "", "30")
        time.sleep(delay)
        s.driver("close")
        if not check(s.wait_app_exit(30),
                     f"closed {delay} s into a 4 MiB page, the program ends with exit code 0"):
            s.stop_app()
        start_detecting(s)


def escape_during_fetch(s, site):
    """Esc in a field while the page is still awaited ends the program at once; the lookup cut
    short leaves no now-playing file behind."""
    now_playing = os.path.join(s.prefix, "drive_c", "tonvia-cut-short.txt")
    if os.path.exists(now_playing):
        os.remove(now_playing)
    s.write_settings(drive="E", site=f"{site}/with/delay=25", output="C:\\tonvia-cut-short.txt")
    s.play("林晚舟 - 青石巷")
    time.sleep(3)  # the tick is now waiting for the page
    s.driver("key", "drive", "esc")
    # Off the screen, that is: Wine without a window manager then waits 2 s for the X server
    # before the window is destroyed, whatever the program does.
    gone_ms = float(s.driver("gone-ms", "10").strip())
    answer_times.append(("Esc during a fetch: window off the screen after", gone_ms))
    check(gone_ms <= ANSWER_LIMIT_MS, f"Esc during a fetch closes the window in {gone_ms:.0f} ms")
    check(s.wait_app_exit(30), "and the program ends with exit code 0")
    check(not os.path.exists(now_playing), "without writing the now-playing file")


def main():
    args = e2e_support.parse_args()
    work = os.path.join(args.build, "e2e-faults")
    shutil.rmtree(os.path.join(work, "run"), ignore_errors=True)
    started = time.time()
    with Session(os.path.join(work, "wineprefix"), os.path.join(work, "run")) as s:
        site = fixture_site(args) or s.start_site([sys.executable, KEYSITE, "--port", "0"])
        log(f"key-database site: {site}")
        s.write_settings(drive="E", site=site)
        start_detecting(s)
        for group in (site_faults, stop_during_fetch, big_pages, close_during_large_page,
                      bad_drive_letters):
            log(f"== {group.__name__}")
            try:
                group(s, site)
            except Exception as error:  # a failed group ends itself, not the run
                check(False, f"{group.__name__} stopped: {error}")
        s.driver("click", "start", "wait-enabled", "start", "0", "30", check=False)
        log("== escape_during_fetch")
        try:
            escape_during_fetch(s, site)
        except Exception as error:
            check(False, f"escape_during_fetch stopped: {error}")
    for name, ms in answer_times:
        log(f"slowest answer: {ms:8.0f} ms  {name}")
    return e2e_support.finish("fault matrix", started)


if __name__ == "__main__":
    sys.exit(main())
