#!/usr/bin/env python3
"""Soak run: plays many songs into one running tonvia.exe and checks that the program's resources
do not grow.

The songs mix the outcomes a user meets: found pages, songs the site does not know, a site that
is down, and now and then a page far larger than the page limit (50 MB of 1 KiB lines, its key
paragraph last). Each song waits for its lookup to end: the program replaces the now-playing file
last in every tick, so the soak waits for that file to name the song, then checks its outcome.

After a warm-up (one round of every kind of song, so that Wine's and the edit boxes' first
allocations are made) and at the end it prints the program's private bytes, handle count, GDI and
USER object counts and window count, as the driver reads them (-1: the system does not tell; Wine
tells neither handles nor GUI objects of another process), and the threads and open file
descriptors of its Wine process as Linux counts them (a socket or thread left behind shows
there); it fails when one grew by more than its noise allowance, or when a song's outcome was
wrong.

Usage: tools/soak.py [--arch win32|win64] [--songs 2000] [--site-port PORT]
"""
import argparse
import os
import socket
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tonvia_session  # noqa: E402
from perf import parse_stats, session_processes  # noqa: E402
from player_sim import write_lyric_file  # noqa: E402
from tonvia_session import ROOT, Session, log  # noqa: E402

KEYSITE = os.path.join(ROOT, "tools", "keysite", "keysite.py")
SITE_DATA = os.path.join(ROOT, "tools", "keysite", "data")
NOT_FOUND = "貌似什么都木有搜到哦~"
NOW_PLAYING = "tonvia-soak.txt"  # in the prefix's drive C
SONG_LIMIT_S = 60
# One round of song kinds, by position: a large page once, the site down and unknown songs
# now and then, found songs otherwise.
ROUND = 50
LARGE_PAGE = "pad=52428800&lines=1&width=1024"
# What a figure may grow by from the warm-up to the end and still count as noise.
ALLOWED_GROWTH = {"private_kb": 16 * 1024, "handles": 20, "gdi": 10, "user": 10, "windows": 0,
                  "threads": 2, "fds": 5}
SHOWN = tuple(ALLOWED_GROWTH)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def read_text(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def song_kind(i):
    k = i % ROUND
    if k == ROUND // 2:
        return "large"
    if k % 10 == 3:
        return "down"
    if k % 10 in (5, 8):
        return "unknown"
    return "found"


class Soak:
    def __init__(self, session, site):
        self.s = session
        self.bases = {"found": site, "unknown": site, "large": f"{site}/with/{LARGE_PAGE}",
                      "down": f"http://127.0.0.1:{free_port()}"}
        self.titles = sorted(name[:-len(".html")] for name in os.listdir(SITE_DATA)
                             if "基调：" in read_text(os.path.join(SITE_DATA, name)))
        self.output = os.path.join(session.prefix, "drive_c", NOW_PLAYING)
        self.base = None
        self.wrong = []

    def figures(self):
        figures = parse_stats(self.s.driver("stats"))
        pid = session_processes(self.s)["tonvia"]
        figures["threads"] = len(os.listdir(f"/proc/{pid}/task"))
        figures["fds"] = len(os.listdir(f"/proc/{pid}/fd"))
        return figures

    def play(self, i):
        """Plays song i and waits for its lookup to end; False when its outcome was wrong."""
        kind = song_kind(i)
        if self.bases[kind] != self.base:
            self.base = self.bases[kind]
            self.s.write_settings(drive="E", site=self.base, output="C:\\" + NOW_PLAYING)
        title = self.titles[i % len(self.titles)] if kind != "unknown" else f"无人知晓{i}"
        if os.path.exists(self.output):
            os.remove(self.output)
        write_lyric_file(self.s.lyric_dir, f"歌手 - {title}")
        deadline = time.time() + SONG_LIMIT_S
        lines = []
        while time.time() < deadline:
            try:
                with open(self.output, encoding="utf-8") as f:
                    lines = f.read().splitlines()
            except FileNotFoundError:
                lines = []
            if lines and lines[0] == title:
                break
            time.sleep(0.01)
        shown = "\n".join(lines[1:])
        right = (lines[:1] == [title] and
                 (f"《{title}》" in shown and "基调" in shown if kind == "found"
                  else shown == NOT_FOUND))
        if not right:
            self.wrong.append(f"song {i} ({kind}, {title}): {lines[:3]}")
            log(f"wrong outcome: {self.wrong[-1]}")
        return right


def show(label, figures):
    log(f"{label}: " + "  ".join(f"{name}={figures[name]:.0f}" for name in SHOWN))


def run(session, site, songs):
    """Plays songs into the running program; returns (figures after the warm-up, at the end,
    list of wrong outcomes, list of figures that grew beyond noise)."""
    soak = Soak(session, site)
    show("before the first song", soak.figures())
    started = time.time()
    for i in range(songs):
        soak.play(i)
        if i + 1 == ROUND:
            start = soak.figures()
            show(f"after the warm-up ({ROUND} songs)", start)
        elif (i + 1) % 200 == 0:
            log(f"{i + 1} songs, {time.time() - started:.0f} s")
    end = soak.figures()
    show(f"at the end ({songs} songs, {time.time() - started:.0f} s)", end)
    grown = [f"{name} grew by {end[name] - start[name]:.0f} (noise allowance {allowed})"
             for name, allowed in ALLOWED_GROWTH.items()
             if start[name] >= 0 and end[name] - start[name] > allowed]
    return start, end, soak.wrong, grown


def start_program(session, site):
    session.write_settings(drive="E", site=site)
    session.start_app()
    session.driver("find", "240", "wait-visible", "60", "wait-is", "drive", "E", "120")
    session.driver("click", "start", "wait-enabled", "start", "0", "30")


def main():
    parser = argparse.ArgumentParser(description="Plays many songs into one running program.")
    tonvia_session.add_arch_option(parser)
    parser.add_argument("--songs", type=int, default=2000)
    args = parser.parse_args()
    if args.songs <= ROUND:
        parser.error(f"--songs must be more than the warm-up of {ROUND}")
    arch = tonvia_session.use_arch(args.arch)
    log(f"soak run of the {arch} build, {args.songs} songs")
    work = os.path.join(tonvia_session.BUILD, "soak")
    with Session(os.path.join(work, "wineprefix"), os.path.join(work, "run")) as s:
        site = s.start_site([sys.executable, KEYSITE, "--port", "0"])
        start_program(s, site)
        _, _, wrong, grown = run(s, site, args.songs)
    for problem in wrong + grown:
        log(f"FAILED: {problem}")
    return 1 if wrong or grown else 0


if __name__ == "__main__":
    sys.exit(main())
