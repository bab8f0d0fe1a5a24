#!/usr/bin/env python3
"""End-to-end tests of the pitch shift and the now-playing template: tonvia.exe under Wine,
driven through tonvia-driver.exe, with the player simulator writing lyric files and a
key-database site of this test's own answering.

Two starts of the program on one key book; the steps run in order and depend on each other:
- before any song the shift's commands do nothing;
- Ctrl+Up, Ctrl+Down and Ctrl+0 from several controls, and the items of the results box's menu
  and of the system menu, change the results box at once, without a lookup; back at 0 the box
  holds the lookup's text byte for byte;
- the now-playing file follows the template for a found song, a shifted one and one not found,
  and follows every change of the shift;
- a song comes back at the shift it had, within the run and after a restart (the key book);
- without a template the file holds the box's lines, the shift lines included.

Usage: test_shift.py --build BUILD_DIR [--site-port PORT]
  --site-port is accepted as by every end-to-end test and not used: the pages here are made by
  the test.
"""
import json
import os
import shutil
import sys
import urllib.request

import e2e_support  # beside this file; makes tools/ importable
from e2e_support import KEYSITE, NOT_FOUND, check, read_bytes, wait_for
from tonvia_session import log

LIMIT = "30"  # seconds a driver waits for a text before it gives up
NOW_DIR = "tonvia-shift"  # under drive C:
NOW_NAME = "正在播放.txt"
TEMPLATE = "{歌名}|{基调}|{原调}|{调}|{升降}\\n"

TITLE = "青石巷"
PARAGRAPH = f"《{TITLE}》 原唱：测试歌手 基调：G大调"
# The shift lines of the song's one key, by shift.
SHIFT_LINES = {
    1: "升降调 +1：G大调 → 降A大调（1=bA，Auto-Tune：Ab Major）",
    2: "升降调 +2：G大调 → A大调（1=A，Auto-Tune：A Major）",
    -1: "升降调 -1：G大调 → 升F大调（1=#F，Auto-Tune：F# Major）",
    -2: "升降调 -2：G大调 → F大调（1=F，Auto-Tune：F Major）",
}
SHIFTED_KEYS = {0: "G大调", 1: "降A大调", 2: "A大调", -1: "升F大调", -2: "F大调"}


def make_site_data(folder):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, f"{TITLE}.html"), "w", encoding="utf-8") as f:
        f.write('<html><head><meta charset="utf-8"></head><body>\n'
                f'<div class="text">{PARAGRAPH}<br/>\n</body></html>\n')


def request_count(base):
    with urllib.request.urlopen(base + "/__log", timeout=10) as answer:
        return len(json.load(answer))


def file_holds(path, text):
    return wait_for(5, lambda: read_bytes(path) == text.encode("utf-8"))


def shown(plain, shift):
    return plain if shift == 0 else f"{SHIFT_LINES[shift]}\r\n\r\n{plain}"


def templated(shift):
    return f"{TITLE}|{PARAGRAPH}|G大调|{SHIFTED_KEYS[shift]}|{shift_text(shift)}\r\n"


def shift_text(shift):
    return f"{shift:+d}" if shift else "0"


def results_now(s):
    # The driver prints the field and a line break of its own.
    return s.driver("get", "results")[:-1]


def results_become(s, text, seconds=10):
    """Whether the results box holds text within seconds (a text with line breaks cannot go
    to the driver's serve mode, one line per run)."""
    return wait_for(seconds, lambda: results_now(s) == text, interval=0.2)


def play(s, song):
    s.play(f"测试歌手 - {song}")


def first_start(s, site, now_unix):
    s.start_app()
    s.driver("find", "240", "wait-visible", "120", "wait-is", "drive", "E", "120")
    s.driver("click", "start", "wait-enabled", "start", "0", LIMIT)
    notice = results_now(s)
    s.driver("syscommand", "升半音", "command", "升半音", "key", "results", "ctrl+up", "sleep", "500")
    check(results_now(s) == notice, "before any song the shift commands change nothing")

    play(s, TITLE)
    s.driver("wait-has", "results", f"《{TITLE}》", LIMIT)
    plain = results_now(s)
    check(PARAGRAPH in plain and "升降调" not in plain, f"a song never shifted shows as found: {plain!r}")
    check(file_holds(now_unix, templated(0)),
          f"the template for a found song: {read_bytes(now_unix)!r}")

    requests = request_count(site)
    steps = [  # (driver command, shift after it)
        (("key", "results", "ctrl+up"), 1),
        (("key", "drive", "ctrl+up"), 2),
        (("command", "降半音"), 1),
        (("syscommand", "降半音"), 0),
        (("syscommand", "降半音"), -1),
        (("key", "stop", "ctrl+down"), -2),
        (("key", "page", "ctrl+0"), 0),
        (("syscommand", "升半音"), 1),
        (("key", "prefixmarker", "ctrl+up"), 2),
        (("command", "原调"), 0),
        (("command", "升半音"), 1),
        (("key", "suffix", "ctrl+up"), 2),
    ]
    for command, shift in steps:
        s.driver(*command)
        expected = shown(plain, shift)
        check(results_become(s, expected), f"{' '.join(command)}: the box shows shift {shift:+d} at once")
        check(file_holds(now_unix, templated(shift)),
              f"{' '.join(command)}: the file follows: {read_bytes(now_unix)!r}")
    check(request_count(site) == requests, "no change of the shift looked the song up again")
    check(s.driver("get", "drive").strip() == "E", "the keys typed nothing into the boxes")

    play(s, "没有这首")
    s.driver("wait-is", "results", NOT_FOUND, LIMIT)
    check(file_holds(now_unix, f"没有这首|{NOT_FOUND}|||0\r\n"),
          f"the template for a song not found: {read_bytes(now_unix)!r}")
    s.driver("key", "results", "ctrl+down")
    check(file_holds(now_unix, f"没有这首|{NOT_FOUND}|||-1\r\n"),
          f"a song not found takes a shift too: {read_bytes(now_unix)!r}")
    check(results_now(s) == NOT_FOUND, "and its box shows no shift line: it names no key")

    play(s, TITLE)
    check(results_become(s, shown(plain, 2), float(LIMIT)), "the song comes back at the shift it had")
    s.driver("close")
    check(s.wait_app_exit(120), "closing the main window ends the program")
    return plain


def second_start(s, plain, now_unix):
    s.start_app()
    s.driver("find", "240", "wait-visible", "120", "wait-is", "drive", "E", "120")
    s.driver("click", "start", "wait-enabled", "start", "0", LIMIT)
    play(s, TITLE)
    check(results_become(s, shown(plain, 2), float(LIMIT)),
          "after a restart the song comes back at its shift (the key book)")
    check(file_holds(now_unix, "\r\n".join([TITLE, SHIFT_LINES[2], PARAGRAPH]) + "\r\n"),
          f"without a template the file holds the box's lines: {read_bytes(now_unix)!r}")
    s.driver("syscommand", "原调")
    check(results_become(s, plain), "原调 from the system menu: the box as found")
    check(file_holds(now_unix, f"{TITLE}\r\n{PARAGRAPH}\r\n"),
          f"back at 0 the file is as ever: {read_bytes(now_unix)!r}")
    s.driver("close")
    check(s.wait_app_exit(120), "closing the main window ends the program")


def run(s):
    data = os.path.join(s.work, "site-data")
    make_site_data(data)
    site = s.start_site([sys.executable, KEYSITE, "--port", "0", "--data", data])
    now_dir, now_dir_windows = e2e_support.fresh_folder_on_c(s, NOW_DIR)
    now_unix = os.path.join(now_dir, NOW_NAME)
    now_windows = f"{now_dir_windows}\\{NOW_NAME}"
    e2e_support.empty_lyric_folder(s)
    try:
        log("== first start: shifting, the template")
        s.write_settings(drive="E", site=site, output=now_windows, template=TEMPLATE)
        plain = first_start(s, site, now_unix)
        log("== second start: the shift kept, the fixed shape")
        s.write_settings(drive="E", site=site, output=now_windows)
        second_start(s, plain, now_unix)
    finally:
        # The prefix is shared with the other end-to-end tests: leave no folder or book of ours.
        s.stop_app()
        shutil.rmtree(now_dir, ignore_errors=True)
        s.forget_book()


def main():
    return e2e_support.run_in_shared_prefix(e2e_support.parse_args(), "shift", "shift run", run)


if __name__ == "__main__":
    sys.exit(main())
