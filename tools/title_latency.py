#!/usr/bin/env python3
"""Measures how soon a song shown in a player's window title has its key text on screen: for
each known player, a player-window simulator plays --songs songs one after another while
tonvia.exe runs under Wine against the local key-database site; the latency counts from the
simulator having set the title to the key text being in the results box. Prints the median and
the range per player, and a Markdown table for docs/performance.md.

Usage: tools/title_latency.py [--arch win32|win64] [--songs 10]
  --arch: the build to measure; by default the one this host runs natively (build it first).
"""
import argparse
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tonvia_session  # noqa: E402
from player_windows import PLAYERS, PlayerWindow, latencies  # noqa: E402
from tonvia_session import ROOT, Session, log  # noqa: E402

KEYSITE = os.path.join(ROOT, "tools", "keysite", "keysite.py")
ARTIST = "测速歌手"


def song_title(player, i):
    return f"{player.own_name}测速{i:02d}"


def make_site_data(folder, titles):
    os.makedirs(folder, exist_ok=True)
    for title in titles:
        with open(os.path.join(folder, f"{title}.html"), "w", encoding="utf-8") as f:
            f.write(f'<html><head><meta charset="utf-8"></head><body>\n'
                    f'<div class="text">《{title}》 原唱：{ARTIST} 基调：C大调<br/>\n</body></html>\n')


def measure(count):
    work = os.path.join(tonvia_session.BUILD, "title-latency")
    figures = {}
    with Session(os.path.join(work, "wineprefix"), os.path.join(work, "run")) as s:
        data = os.path.join(s.work, "site-data")
        make_site_data(data, [song_title(p, i) for p in PLAYERS for i in range(1, count + 1)])
        s.write_settings(drive="E", site=s.start_site([sys.executable, KEYSITE, "--port", "0",
                                                        "--data", data]))
        s.start_app()
        s.driver("find", "240", "wait-visible", "120", "click", "start", "wait-enabled", "start",
                 "0", "60")
        for player in PLAYERS:
            window = PlayerWindow(s, player)
            songs = [(song_title(player, i), ARTIST) for i in range(1, count + 1)]
            figures[player.name] = latencies(s, window, songs)
            log(f"{player.name}: {', '.join(f'{x:.3f}' for x in figures[player.name])} s")
            window.quit()
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    tonvia_session.add_arch_option(parser)
    parser.add_argument("--songs", type=int, default=10)
    args = parser.parse_args()
    arch = tonvia_session.use_arch(args.arch)
    log(f"measuring the {arch} build ({os.path.relpath(tonvia_session.BUILD, ROOT)})")
    figures = measure(args.songs)
    print(f"\n| Player ({arch}, {args.songs} songs) | Median | Fastest to slowest |")
    print("|---|---|---|")
    for name, values in figures.items():
        print(f"| {name} | {statistics.median(values):.3f} s | "
              f"{min(values):.3f} to {max(values):.3f} s |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
