#!/usr/bin/env python3
"""End-to-end tests of the key book: tonvia.exe under Wine with its book, driven through the menu
items and the dialog "记下我唱的调" by their ids, against a key-database site of the test's own
(stopped on the way, to take the site out of reach at the same address).

Groups, each one start of the program:
- a damaged book named in the settings: set aside beside itself, the user told once in the
  results box, a new book started and used;
- a book whose folder cannot be made: the program runs as without a book, the dialog says so;
- the default book: the item does nothing without a song, the dialog's Esc, Cancel, OK by Enter and the
  empty key that removes the entry, the singer's key shown before the site's text at once and at
  the next detection (also in the now-playing file), the saved answer with its note while the
  site is down, a play-history row per detected song, and a second program on the same book.

Usage: test_book.py --build BUILD_DIR [--site-port PORT] (the fixture's site is not used)
"""
import datetime
import glob
import os
import shutil
import sqlite3
import subprocess
import sys
import time

import e2e_support  # beside this file; makes tools/ importable
import tonvia_session
from e2e_support import KEYSITE, NOT_FOUND, check, wait_for
from tonvia_session import DriverError, Session, log

DIALOG = "记下我唱的调"
ITEM = "记下我唱的调…"
# The dialog's controls (app/window_ids.h).
TITLE_LABEL, KEY_BOX, CANCEL, STATUS = "1100", "1101", "1103", "1104"
KEY_TEXT = "《青石巷》 原唱：林晚舟 基调：C大调"
MY_KEY = "D大调，比原调低两个半音"
WAITING = "等待查询结果"
LIMIT = "60"
TEST_FOLDER = "tonvia-book-test"  # below C:\ of the prefix


def field(s, name):
    """A field's text; the driver's console turns each line break into CR CR LF."""
    return s.driver("get", name).replace("\r\r\n", "\r\n").rstrip("\r\n")


def dialog_text(s, control):
    return s.driver("window-get", DIALOG, control).replace("\r\r\n", "\r\n").rstrip("\r\n")


def window_open(s, title):
    try:
        s.driver("wait-window", title, "0")
        return True
    except DriverError:
        return False


def start(s, **settings):
    s.write_settings(drive="E", **settings)
    s.start_app()
    s.driver("find", "240", "wait-visible", "120", "wait-is", "drive", "E", "120")


def look_up(s, song):
    """Plays song and waits for the tick's results; returns them."""
    s.driver("set", "results", WAITING)
    s.play(song)
    s.driver("wait-not", "results", WAITING, "90")
    time.sleep(0.5)  # the tick's outputs follow its results
    return field(s, "results")


def close(s):
    s.driver("close")
    check(s.wait_app_exit(120), "closing the main window ends the program")


def saved_note_dates():
    """The dates a note written during this test may carry (the test may span midnight)."""
    today = datetime.date.today()
    return [d.strftime("%Y-%m-%d") for d in (today, today - datetime.timedelta(days=1))]


def damaged_book(s, site, folder):
    garbage = b"these bytes are no database\r\n" * 200
    with open(os.path.join(folder, "damaged.db"), "wb") as f:
        f.write(garbage)
    start(s, site=site, book=f"C:\\{TEST_FOLDER}\\damaged.db")
    shown = field(s, "results")
    check("曲库文件已损坏" in shown, f"a damaged book is reported in the results box ({shown[-80:]!r})")
    aside = glob.glob(os.path.join(folder, "damaged-damaged-*.db"))
    check(len(aside) == 1, f"it is set aside beside itself ({os.listdir(folder)})")
    if aside:
        with open(aside[0], "rb") as f:
            check(f.read() == garbage, "the set-aside file keeps every byte")
    s.driver("click", "start", "wait-enabled", "start", "0", LIMIT)
    check(KEY_TEXT in look_up(s, "林晚舟 - 青石巷"), "the site's key is shown with the new book")
    s.driver("command", ITEM, "wait-window", DIALOG, "30", "window-set", DIALOG, KEY_BOX, "F大调",
             "window-key", DIALOG, KEY_BOX, "enter")
    check(wait_for(30, lambda: field(s, "results").startswith("我的调：F大调\r\n\r\n")),
          "the new book takes a key")
    check("曲库文件已损坏" not in field(s, "results"), "the damage is told once")
    close(s)
    with open(os.path.join(folder, "damaged.db"), "rb") as f:
        check(f.read(16) == b"SQLite format 3\0", "a new book stands in the damaged one's place")


def unwritable_book(s, site):
    # C:\vazada.ini is the settings file: no folder can be made under it.
    start(s, site=site, book="C:\\vazada.ini\\tonvia.db")
    s.driver("click", "start", "wait-enabled", "start", "0", LIMIT)
    results = look_up(s, "林晚舟 - 青石巷")
    check(results.startswith("\r\n\r\n" + KEY_TEXT), f"without a book the site's text is shown as ever ({results[:40]!r})")
    s.driver("syscommand", ITEM, "wait-window", DIALOG, "30")
    check("曲库无法使用" in dialog_text(s, STATUS), "the dialog says the book cannot be used")
    s.driver("window-set", DIALOG, KEY_BOX, "G大调", "window-key", DIALOG, KEY_BOX, "enter", "sleep", "1000")
    check(window_open(s, DIALOG), "OK leaves the dialog open when nothing could be saved")
    check(field(s, "results") == results, "and the results box as it was")
    ping_ms = float(s.driver("ping", "10000").strip())
    check(ping_ms < 250, f"the window answers ({ping_ms:.0f} ms)")
    s.driver("window-key", DIALOG, KEY_BOX, "esc")
    check(wait_for(30, lambda: not window_open(s, DIALOG)), "Esc closes the dialog")
    close(s)


def default_book(s, site, site_process, now_playing):
    unix_now_playing, windows_now_playing = now_playing
    start(s, site=site, output=windows_now_playing)
    s.driver("syscommand", ITEM, "sleep", "1500")
    check(not window_open(s, DIALOG), "with no current song the item opens nothing")

    s.driver("click", "start", "wait-enabled", "start", "0", LIMIT)
    site_text = look_up(s, "林晚舟 - 青石巷")
    check(site_text.startswith("\r\n\r\n" + KEY_TEXT), "an empty book shows the site's text as ever")

    s.driver("syscommand", ITEM, "wait-window", DIALOG, "30")
    check("青石巷" in dialog_text(s, TITLE_LABEL), "the dialog names the current song")
    check(dialog_text(s, KEY_BOX) == "", "and opens with an empty key")
    s.driver("window-set", DIALOG, KEY_BOX, "E大调", "window-key", DIALOG, KEY_BOX, "esc")
    check(wait_for(30, lambda: not window_open(s, DIALOG)), "Esc closes the dialog")
    check(field(s, "results") == site_text, "and saves nothing")

    s.driver("command", ITEM, "wait-window", DIALOG, "30", "window-set", DIALOG, KEY_BOX, MY_KEY,
             "window-key", DIALOG, KEY_BOX, "enter")
    mine = f"我的调：{MY_KEY}\r\n\r\n"
    check(wait_for(30, lambda: field(s, "results") == mine + site_text),
          "Enter saves the key and shows it before the site's text at once, nothing fetched")
    check(wait_for(10, lambda: MY_KEY in (read_text(unix_now_playing))),
          "the now-playing file carries it")
    check(not window_open(s, DIALOG), "and closes the dialog")

    s.driver("command", ITEM, "wait-window", DIALOG, "30")
    check(dialog_text(s, KEY_BOX) == MY_KEY, "the dialog shows the saved key")
    s.driver("window-set", DIALOG, KEY_BOX, "", "window-click", DIALOG, CANCEL)
    check(wait_for(30, lambda: not window_open(s, DIALOG)), "Cancel closes the dialog")
    check(look_up(s, "林晚舟 - 青石巷") == mine + site_text, "Cancel kept the key; the next detection shows it")

    log("the site goes out of reach")
    tonvia_session.stop_process(site_process)
    down = look_up(s, "林晚舟 - 青石巷")
    notes = [f"\r\n\r\n（网站暂时连不上，以上是 {date} 保存的结果）" for date in saved_note_dates()]
    check(any(down == mine + site_text + note for note in notes),
          f"while the site is down the saved answer is shown with its note ({down[-60:]!r})")
    s.driver("command", ITEM, "wait-window", DIALOG, "30", "window-set", DIALOG, KEY_BOX, "",
             "window-key", DIALOG, KEY_BOX, "enter")
    check(wait_for(30, lambda: any(field(s, "results") == site_text + note for note in notes)),
          "an empty key removes the entry, shown at once")
    check(look_up(s, "某人 - 无人知晓的歌") == NOT_FOUND, "a song never answered shows the not-found message")
    second_program_on_the_same_book(s)
    close(s)

    db = sqlite3.connect(s.default_book())
    plays = db.execute("SELECT title, lyric_file, key_shown, source FROM play_history ORDER BY id").fetchall()
    db.close()
    check([(t, src) for t, _, _, src in plays] ==
          [("青石巷", "site"), ("青石巷", "my_key"), ("青石巷", "my_key"), ("无人知晓的歌", "none")],
          f"one history row per detected song, with its source ({[(t, src) for t, _, _, src in plays]})")
    if plays:
        check(plays[0][1] == "林晚舟 - 青石巷(Live).krc" and plays[0][2] == site_text,
              "a row holds the lyric file and the text shown")


def second_program_on_the_same_book(s):
    """A second Tonvia opens the same book while the first has it open: both run, and the
    first still answers and saves."""
    with open(os.path.join(s.work, "second.log"), "ab") as out:
        second = subprocess.Popen([s.wine, os.path.join(s.build, "tonvia.exe")], env=s.env, stdout=out,
                                  stderr=out, stdin=subprocess.DEVNULL, cwd=s.work)
    try:
        time.sleep(10)
        check(second.poll() is None and s.app_running(), "a second program on the same book: both run")
        ping_ms = float(s.driver("ping", "10000").strip())
        check(ping_ms < 250, f"and the first window answers ({ping_ms:.0f} ms)")
        s.driver("command", ITEM, "wait-window", DIALOG, "30", "window-set", DIALOG, KEY_BOX, "A大调",
                 "window-key", DIALOG, KEY_BOX, "enter")
        check(wait_for(30, lambda: not window_open(s, DIALOG)), "and saves a key in the shared book")
        s.driver("command", ITEM, "wait-window", DIALOG, "30", "window-set", DIALOG, KEY_BOX, "",
                 "window-key", DIALOG, KEY_BOX, "enter")
        wait_for(30, lambda: not window_open(s, DIALOG))
    finally:
        second.kill()
        second.wait(timeout=60)


def read_text(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    except OSError:
        return ""


def main():
    args = e2e_support.parse_args()
    e2e = os.path.join(args.build, "e2e")
    work = os.path.join(e2e, "book")
    shutil.rmtree(work, ignore_errors=True)
    started = time.time()
    with Session(os.path.join(e2e, "wineprefix"), work) as s:
        folder = os.path.join(s.prefix, "drive_c", TEST_FOLDER)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        now_playing = (os.path.join(folder, "now.txt"), f"C:\\{TEST_FOLDER}\\now.txt")
        try:
            site = s.start_site([sys.executable, KEYSITE, "--port", "0"])
            for group in (lambda: damaged_book(s, site, folder), lambda: unwritable_book(s, site),
                          lambda: default_book(s, site, s.site, now_playing)):
                try:
                    group()
                except Exception as error:  # a failed step ends its group, not the run
                    check(False, f"stopped: {error}")
                    s.stop_app()
        finally:
            # The prefix is shared with the other end-to-end tests: leave no folder or book of ours.
            s.stop_app()
            shutil.rmtree(folder, ignore_errors=True)
            s.forget_book()
    return e2e_support.finish("key-book run", started)


if __name__ == "__main__":
    sys.exit(main())
