"""Plays songs "in" a music player's window: the player-window simulator (tools/player_window/)
run in a session's Wine prefix, a top-level window of the player's class whose title changes on
command, as the players show the song they play. Used by the end-to-end tests, the demo and
tools/title_latency.py.

PLAYERS says how each player's title looks while it plays a song (players/player_table.h is
the program's own table of the same shapes).
"""
import os
import re
import subprocess
import time

STAMP = re.compile(r"^\d+\.\d{3}$")  # a line of the driver's `stamp`
MARQUEE_MS = 250  # one character further every MARQUEE_MS, for the players that scroll


class Player:
    def __init__(self, name, window_class, own_name, shape, scrolls):
        self.name = name
        self.window_class = window_class
        self.own_name = own_name  # its title while no song plays
        self.shape = shape        # its title while a song plays: shape.format(title=, artist=)
        self.scrolls = scrolls

    def song_command(self, title, artist):
        """The simulator's command that shows the song as this player does."""
        text = self.shape.format(title=title, artist=artist)
        return f"marquee {MARQUEE_MS} {text}" if self.scrolls else f"title {text}"


PLAYERS = [
    # The gap a marquee leaves between its end and its start is part of the text.
    Player("KuGou", "kugou_ui", "酷狗音乐", "{artist} - {title} - 酷狗音乐    ", True),
    Player("QQ Music", "QQMusic_Daemon_Wnd", "QQ音乐", "{title} - {artist}   ", False),
    Player("NetEase Cloud Music", "OrpheusBrowserHost", "网易云音乐", "{title} - {artist}", False),
    Player("Kuwo", "kwmusicmaindlg", "酷我音乐", "{title}-{artist}-酷我音乐    ", True),
]


class PlayerWindow:
    """One simulator process: a window of the player's class showing its own name, or a song
    (title, artist) from the start. Commands go to its input through a pipe; its output goes to a
    file (Wine's helpers inherit pipes)."""

    def __init__(self, session, player, song=None, start_timeout=300):
        self.player = player
        first = player.shape.format(title=song[0], artist=song[1]) if song else player.own_name
        self.out_path = os.path.join(session.work,
                                     f"player-window-{player.window_class}-{time.time():.3f}.out")
        with open(self.out_path, "wb") as out:
            self.proc = subprocess.Popen(
                [session.wine, os.path.join(session.build, "player-window.exe"),
                 player.window_class, first],
                env=session.env, stdin=subprocess.PIPE, stdout=out, stderr=out)
        self.answers = 0
        self._wait(lambda lines: "ready" in lines, start_timeout, "ready")

    def _lines(self):
        with open(self.out_path, encoding="utf-8", errors="replace") as f:
            return [line.strip() for line in f.read().splitlines()]

    def _wait(self, done, seconds, wanted):
        deadline = time.time() + seconds
        while time.time() < deadline:
            lines = self._lines()
            if done(lines):
                return lines
            if self.proc.poll() is not None:
                break
            time.sleep(0.01)
        raise RuntimeError(f"player-window {self.player.window_class}: no {wanted}; "
                           f"see {self.out_path}")

    def command(self, line, timeout=60):
        """Runs one command; returns the wall-clock time (Unix seconds) it was done at."""
        self.proc.stdin.write((line + "\n").encode("utf-8"))
        self.proc.stdin.flush()
        self.answers += 1
        lines = self._wait(lambda ls: sum(1 for x in ls if x.startswith("ok ")) >= self.answers,
                           timeout, f"answer to {line!r}")
        return int([x for x in lines if x.startswith("ok ")][self.answers - 1][3:]) / 1000

    def play(self, title, artist):
        return self.command(self.player.song_command(title, artist))

    def pause(self):
        """Shows the player's own name alone, as while no song plays."""
        return self.command(f"title {self.player.own_name}")

    def quit(self, timeout=60):
        """Closes the window; the simulator's exit code (None when it did not end)."""
        try:
            self.proc.stdin.write(b"quit\n")
            self.proc.stdin.close()
        except OSError:
            pass
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            return None


def stamps(path):
    """The times a driver's `stamp` commands printed, in order."""
    with open(path, encoding="utf-8", errors="replace") as f:
        return [float(line) for line in f.read().split() if STAMP.match(line)]


def latencies(session, window, songs, limit="60"):
    """Plays the songs, each (title, artist), in the window one after another, the next once the
    last one's key text is shown, while one driver waits for each song's 《title》 in the results
    box and stamps the moment it is there. Returns the latencies in seconds, from the title
    change to the key text on screen."""
    commands = ["say", "ready"]
    for title, _ in songs:
        commands += ["wait-has", "results", f"《{title}》", limit, "stamp"]
    watcher, out = session.driver_background(
        *commands, name=f"title-latency-{window.player.window_class}-{time.time():.0f}")
    deadline = time.time() + 300
    while not os.path.exists(out) or "ready" not in open(out, encoding="utf-8",
                                                         errors="replace").read():
        if time.time() > deadline or watcher.poll() is not None:
            raise RuntimeError(f"the timing driver did not start; see {out}")
        time.sleep(0.05)
    result = []
    for i, (title, artist) in enumerate(songs):
        changed = window.play(title, artist)
        deadline = time.time() + float(limit)
        while len(stamps(out)) <= i:
            if time.time() > deadline or watcher.poll() is not None and len(stamps(out)) <= i:
                raise RuntimeError(f"{window.player.name}: {title} was not shown; see {out}")
            time.sleep(0.01)
        result.append(stamps(out)[i] - changed)
    watcher.wait(timeout=60)
    return result
