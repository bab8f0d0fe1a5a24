#!/usr/bin/env python3
"""End-to-end tests of the window-title song source: tonvia.exe under Wine, driven through
tonvia-driver.exe, with one player-window simulator per known player showing songs in its title
and a key-database site of this test's own that records every request.

One start of the program; the steps run in order:
- a song shown in each player's title is looked up and its key text shown (the latencies are
  logged; tools/title_latency.py measures them); a window that shows a song from its start is
  found by the timer's poll;
- the player's own name alone (paused, idle) looks nothing up, nor does the same song going on;
- a lyric file and KuGou's title naming the same song, in either order, are looked up once;
- with [检测] 窗口标题=0 a title's song is not looked up, while a lyric file still is;
- every simulator and the program end with exit code 0.

Usage: test_titles.py --build BUILD_DIR [--site-port PORT]
  --site-port is accepted as by every end-to-end test and not used: the pages here are made by
  the test.
"""
import os
import sys
import time

import e2e_support  # beside this file; makes tools/ importable
from e2e_support import KEYSITE, check, make_site_data, requested_titles, wait_for
from player_windows import PLAYERS, PlayerWindow, latencies
from tonvia_session import log

LIMIT = "30"  # seconds a driver waits for a text before it gives up
ARTIST = "测试歌手"
QUIET_S = 2.5  # over two ticks of the 1 s timer: what was not looked up by then is not


def songs_of(player):
    """Three songs per player, titles of their own."""
    return [(f"{player.window_class}之歌{i}", ARTIST) for i in range(1, 4)]


def each_player_is_read(s, site, windows):
    for window in windows:
        songs = songs_of(window.player)
        figures = latencies(s, window, songs, LIMIT)
        log(f"{window.player.name}: latencies {', '.join(f'{x:.3f}' for x in figures)} s")
        titles = requested_titles(site)
        check(all(titles.count(title) == 1 for title, _ in songs),
              f"{window.player.name}: each song was asked for once: {titles}")
        check(s.driver("get", "title").strip() == songs[-1][0],
              f"{window.player.name}: the song title is in its field")


def a_window_found_by_the_poll(s, site):
    """A window that shows a song from its start raises no title-change event: the timer's poll
    finds it."""
    window = PlayerWindow(s, PLAYERS[2], song=("轮询找到", ARTIST))
    s.driver("wait-has", "results", "《轮询找到》", LIMIT)
    check(requested_titles(site).count("轮询找到") == 1, "a window found by the poll is looked up")
    code = window.quit()
    check(code == 0, f"and its simulator ends with 0 ({code})")


def pauses_look_nothing_up(s, site, windows):
    before = len(requested_titles(site))
    for window in windows:
        title, artist = songs_of(window.player)[-1]
        window.pause()
        time.sleep(QUIET_S)
        window.play(title, artist)  # the same song goes on
    time.sleep(QUIET_S)
    check(requested_titles(site)[before:] == [],
          f"a paused title and the same song going on ask for nothing: "
          f"{requested_titles(site)[before:]}")
    check("之歌3" in s.driver("get", "title"), "and the fields stay as they were")


def lyric_file_and_title_agree(s, site, kugou):
    for order, title in (("lyric file first", "同一首甲"), ("title first", "同一首乙")):
        if order == "lyric file first":
            s.play(f"{ARTIST} - {title}")
            kugou.play(title, ARTIST)
        else:
            kugou.play(title, ARTIST)
            s.play(f"{ARTIST} - {title}")
        s.driver("wait-has", "results", f"《{title}》", LIMIT)
        check(wait_for(10, lambda: s.lyric_files() == []), f"{order}: the lyric file is deleted")
        time.sleep(QUIET_S)
        titles = requested_titles(site)
        check(titles.count(title) == 1, f"{order}: the song is asked for once: {titles}")


def setting_off(s, site, windows):
    s.driver("click", "stop", "wait-enabled", "start", "1", LIMIT)
    with open(s.settings_path, "ab") as f:
        f.write("[检测]\r\n窗口标题=0\r\n".encode("gbk"))
    s.driver("click", "start", "wait-enabled", "start", "0", LIMIT)
    before = len(requested_titles(site))
    for window in windows:
        window.play(f"{window.player.window_class}关掉后", ARTIST)
    time.sleep(QUIET_S)
    check(requested_titles(site)[before:] == [],
          f"with the setting off no title is looked up: {requested_titles(site)[before:]}")
    s.play(f"{ARTIST} - 关掉后的歌词")
    s.driver("wait-has", "results", "《关掉后的歌词》", LIMIT)
    check(requested_titles(site)[before:] == ["关掉后的歌词"], "while a lyric file still is")
    s.write_settings(drive="E", site=site)


def run(s):
    titles = [title for player in PLAYERS for title, _ in songs_of(player)]
    titles += ["轮询找到", "同一首甲", "同一首乙", "关掉后的歌词"]
    titles += [f"{player.window_class}关掉后" for player in PLAYERS]
    data = os.path.join(s.work, "site-data")
    make_site_data(data, titles)
    site = s.start_site([sys.executable, KEYSITE, "--port", "0", "--data", data])
    s.write_settings(drive="E", site=site)
    for name in s.lyric_files():
        os.remove(os.path.join(s.lyric_dir, name))

    windows = []
    try:
        log("starting tonvia.exe")
        s.start_app()
        s.driver("find", "240", "wait-visible", "120", "wait-is", "drive", "E", "120")
        s.driver("click", "start", "wait-enabled", "start", "0", LIMIT)
        for player in PLAYERS:
            windows.append(PlayerWindow(s, player))
        time.sleep(QUIET_S)
        check(requested_titles(site) == [], "players showing their own names ask for nothing")
        for step in (each_player_is_read, pauses_look_nothing_up):
            log(f"== {step.__name__}")
            step(s, site, windows)
        log("== a_window_found_by_the_poll")
        a_window_found_by_the_poll(s, site)
        log("== lyric_file_and_title_agree")
        lyric_file_and_title_agree(s, site, windows[0])
        log("== setting_off")
        setting_off(s, site, windows)
        for window in windows:
            code = window.quit()
            check(code == 0, f"the {window.player.name} simulator ends with 0 ({code})")
        windows = []
        s.driver("close")
        check(s.wait_app_exit(120), "closing the main window ends the program with exit code 0")
    finally:
        for window in windows:
            window.quit()
        s.stop_app()


def main():
    return e2e_support.run_in_shared_prefix(e2e_support.parse_args(), "titles", "window-title run", run)


if __name__ == "__main__":
    sys.exit(main())
