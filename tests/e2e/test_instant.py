#!/usr/bin/env python3
"""End-to-end tests of instant detection and the now-playing file: tonvia.exe under Wine, driven
through tonvia-driver.exe, with the player simulator writing lyric files and a key-database site
of this test's own answering.

One start of the program; the steps run in order and depend on each other:
- while detection runs, a new lyric file is looked up at once, well under the 1 s timer period;
- a lyric file that the player holds open while writing it gives one request;
- the now-playing file holds the title and key text after a found song, the not-found message
  after an unknown one, and a path that cannot be written changes nothing else;
- changing the drive letter moves the watch to the new drive's folder;
- after Stop a new file is detected neither by the watch nor by the timer.

Usage: test_instant.py --build BUILD_DIR [--site-port PORT]
  --site-port is accepted as by every end-to-end test and not used: the pages here are made by
  the test.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import time

import e2e_support  # beside this file; makes tools/ importable
from e2e_support import (KEYSITE, NOT_FOUND, ROOT, check, make_site_data, paragraphs,
                          read_bytes, requested_titles, wait_for)
from tonvia_session import log

PLAYER_SIM = os.path.join(ROOT, "tools", "player_sim.py")
LIMIT = "30"  # seconds a driver waits for a text before it gives up
# The timer alone shows a song up to a whole period (1 s) after its file appears. Songs written
# at phases spread over the period then take up to 1 s; the watch shows each well under this.
AT_ONCE_S = 0.6
# Written 1.2 s apart, the files of five songs fall at five different points of the 1 s period.
SONG_SPACING_S = 1.2
NOW_PLAYING_DIR = "tonvia-now"  # under drive C:
NOW_PLAYING_NAME = "正在播放.txt"

# ----- playing songs and timing them -----------------------------------------------------------
def play_into(folder, song, hold=0.0):
    """Writes one song's lyric file into folder with the player simulator; returns its record."""
    out = subprocess.run([sys.executable, PLAYER_SIM, folder, "--hold", str(hold), song],
                         capture_output=True, text=True, check=True).stdout
    return json.loads(out.splitlines()[0])


def latencies(s, songs, before=None):
    """Plays the songs, each a (folder, song, title), SONG_SPACING_S apart, while one driver
    waits for each song's key text in turn and stamps the moment it is shown; returns the
    latencies in seconds, from the file being complete to its key text being in the results box.
    before(i) runs right before song i is written."""
    commands = ["say", "ready"]
    for _, _, title in songs:
        commands += ["wait-has", "results", f"《{title}》", LIMIT, "stamp"]
    watcher, out = s.driver_background(*commands, name=f"latency-{time.time():.0f}")
    if not wait_for(120, lambda: "ready" in read_text(out)):
        raise RuntimeError(f"the timing driver did not start; see {out}")
    result = []
    next_write = time.time()
    for i, (folder, song, _) in enumerate(songs):
        time.sleep(max(0.0, next_write - time.time()))
        next_write = time.time() + SONG_SPACING_S
        if before:
            before(i)
        written = play_into(folder, song)["written"]
        # The driver prints the results box (several lines) and then the stamp.
        if not wait_for(float(LIMIT), lambda: len(stamps(out)) > i or watcher.poll() is not None) \
                or len(stamps(out)) <= i:
            raise RuntimeError(f"song {song} was not shown; see {out}")
        result.append(stamps(out)[i] - written)
    watcher.wait(timeout=60)
    return result


def check_at_once(s, songs, what, before=None):
    figures = latencies(s, songs, before)
    log(f"{what}: latencies {', '.join(f'{x:.3f}' for x in figures)} s")
    check(max(figures) < AT_ONCE_S, f"{what}: every song is shown within {AT_ONCE_S} s "
                                     f"(worst {max(figures):.3f} s)")


# ----- the steps -------------------------------------------------------------------------------
def instant_detection(s, site):
    songs = [(s.lyric_dir, f"测试歌手 - 即时{i}", f"即时{i}") for i in range(1, 6)]
    check_at_once(s, songs, "watched folder")
    check(s.lyric_files() == [], "every lyric file was deleted")
    titles = requested_titles(site)
    check(all(titles.count(t) == 1 for _, _, t in songs), f"each song was asked for once: {titles}")


def held_open_file(s, site):
    before = len(requested_titles(site))
    record = play_into(s.lyric_dir, "测试歌手 - 慢慢写", hold=2.0)
    log(f"the file was held open for {record['written'] - record['created']:.1f} s")
    s.driver("wait-has", "results", "《慢慢写》", LIMIT)
    time.sleep(2.5)  # two more ticks of the timer
    titles = requested_titles(site)[before:]
    check(titles == ["慢慢写"], f"a lyric file held open while written gives one request: {titles}")
    check(s.lyric_files() == [], "and it is deleted")


def now_playing_file(s, site, unix_path, windows_path):
    folder = os.path.dirname(unix_path)
    s.write_settings(drive="E", site=site, output=windows_path)
    play_into(s.lyric_dir, "测试歌手 - 正在唱")
    s.driver("wait-has", "results", "《正在唱》", LIMIT)
    expected = "\r\n".join(["正在唱", *paragraphs("正在唱")]) + "\r\n"
    check(wait_for(5, lambda: read_bytes(unix_path) == expected.encode("utf-8")),
          f"after a found song the file holds the title and the key text: {shown(unix_path)!r}")
    check(os.listdir(folder) == [NOW_PLAYING_NAME], f"nothing else beside it: {os.listdir(folder)}")

    play_into(s.lyric_dir, "测试歌手 - 没有这首")
    s.driver("wait-is", "results", NOT_FOUND, LIMIT)
    expected = f"没有这首\r\n{NOT_FOUND}\r\n".encode("utf-8")
    check(wait_for(5, lambda: read_bytes(unix_path) == expected),
          f"after an unknown song it holds the not-found message: {shown(unix_path)!r}")

    # Saving the drive letter keeps the other settings.
    s.driver("set", "drive", "E")
    settings = s.read_settings()
    check(f"站点={site}" in settings and f"文件={windows_path}" in settings,
          f"saving the drive letter keeps the site and the file: {settings!r}")

    # A path that cannot be written (a folder stands there): the lookup shows as always and the
    # last file written stays as it was.
    blocked_unix = os.path.join(folder, "占用")
    os.makedirs(blocked_unix)
    s.write_settings(drive="E", site=site, output=windows_path.rsplit("\\", 1)[0] + "\\占用")
    last = read_bytes(unix_path)
    play_into(s.lyric_dir, "测试歌手 - 写不进去")
    results = s.driver("wait-has", "results", "《写不进去》", LIMIT)
    check(paragraphs("写不进去")[0] in results,
          f"with an unwritable path the key text is shown: {results!r}")
    check(s.driver("get", "title").strip() == "写不进去", "and the title")
    check(s.lyric_files() == [], "and the lyric file is deleted")
    check(os.listdir(blocked_unix) == [] and sorted(os.listdir(folder)) == sorted([NOW_PLAYING_NAME, "占用"]),
          f"nothing is written there: {os.listdir(folder)}")
    check(read_bytes(unix_path) == last, "and the earlier file is unchanged")
    check(s.app_running(), "the program runs on")
    s.write_settings(drive="E", site=site)


def drive_letter_moves_the_watch(s, site, f_folder):
    # Each song is written right after the drive letter changes, before a tick of the timer
    # could have looked into the new folder.
    drives = ["F", "E", "F", "E", "F"]
    folders = {"E": s.lyric_dir, "F": f_folder}
    songs = [(folders[d], f"测试歌手 - 换盘{i}", f"换盘{i}") for i, d in enumerate(drives, 1)]
    check_at_once(s, songs, "songs right after a drive-letter change",
                  before=lambda i: s.driver("set", "drive", drives[i]))
    check(os.listdir(f_folder) == [] and s.lyric_files() == [], "every lyric file was deleted")
    record = play_into(s.lyric_dir, "测试歌手 - 旧盘的歌")
    time.sleep(2.5)
    check(os.path.exists(record["file"]), "a file in the old drive's folder stays")
    check("旧盘的歌" not in requested_titles(site), "and is not looked up")
    os.remove(record["file"])
    s.driver("set", "drive", "E")


def stop_ends_detection(s, site):
    s.driver("click", "stop", "wait-enabled", "start", "1", LIMIT)
    record = play_into(s.lyric_dir, "测试歌手 - 停止以后")
    time.sleep(2.5)  # well over two periods of the timer
    check(s.lyric_files() == [os.path.basename(record["file"])], "after Stop a new file stays in the folder")
    check("停止以后" not in requested_titles(site), "and is not looked up")


def read_text(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def stamps(path):
    """The times a driver's `stamp` commands printed."""
    return [float(line) for line in read_text(path).split() if re.fullmatch(r"\d+\.\d{3}", line)]


def shown(path):
    data = read_bytes(path)
    return data.decode("utf-8", errors="replace") if data is not None else None


def run(s):
    data = os.path.join(s.work, "site-data")
    titles = [f"即时{i}" for i in range(1, 6)] + [f"换盘{i}" for i in range(1, 6)] + [
        "慢慢写", "正在唱", "写不进去"]
    make_site_data(data, titles)
    site = s.start_site([sys.executable, KEYSITE, "--port", "0", "--data", data])
    s.write_settings(drive="E", site=site)

    # Drive F: a second player folder, for the drive-letter change.
    f_root = os.path.join(s.work, "drive_f")
    f_folder = os.path.join(f_root, "KuGou", "Lyric")
    os.makedirs(f_folder, exist_ok=True)
    drive_f = os.path.join(s.prefix, "dosdevices", "f:")
    if os.path.lexists(drive_f):
        os.remove(drive_f)
    os.symlink(f_root, drive_f)
    now_dir, now_dir_windows = e2e_support.fresh_folder_on_c(s, NOW_PLAYING_DIR)
    unix_path = os.path.join(now_dir, NOW_PLAYING_NAME)
    windows_path = f"{now_dir_windows}\\{NOW_PLAYING_NAME}"
    e2e_support.empty_lyric_folder(s)

    try:
        log("starting tonvia.exe")
        s.start_app()
        s.driver("find", "240", "wait-visible", "120", "wait-is", "drive", "E", "120")
        s.driver("click", "start", "wait-enabled", "start", "0", LIMIT)
        for step in (instant_detection, held_open_file):
            log(f"== {step.__name__}")
            step(s, site)
        log("== now_playing_file")
        now_playing_file(s, site, unix_path, windows_path)
        log("== drive_letter_moves_the_watch")
        drive_letter_moves_the_watch(s, site, f_folder)
        log("== stop_ends_detection")
        stop_ends_detection(s, site)
        s.driver("close")
        check(s.wait_app_exit(120), "closing the main window ends the program with exit code 0")
    finally:
        # The prefix is shared with the other end-to-end tests: leave no drive or folder of ours.
        s.stop_app()
        os.remove(drive_f)
        shutil.rmtree(now_dir, ignore_errors=True)


def main():
    return e2e_support.run_in_shared_prefix(e2e_support.parse_args(), "instant",
                                            "instant-detection run", run)


if __name__ == "__main__":
    sys.exit(main())
