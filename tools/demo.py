#!/usr/bin/env python3
"""The demo's run: tonvia.exe of one build (--arch, by default the one this host runs natively)
under Wine in build/demo/<arch>/wineprefix, the local key-database site with its sample songs,
and a short playlist from the player simulator, its last song shown in a KuGou window's title
by the player-window simulator. tools/demo.sh installs and builds first, then runs this.

After each song it prints the detected title, the results box and the now-playing file that an
overlay would read, and saves a screenshot in build/demo/. Then the singer saves a key of their
own for the last song through "记下我唱的调…", and the site goes down: a song it answered before
is shown from the key book's saved answer. Everything it starts is stopped at the
end (also on Ctrl-C or an error).
--keep-open leaves the window up until a person closes it.
"""
import argparse
import os
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tonvia_session  # noqa: E402
from player_windows import PLAYERS, PlayerWindow  # noqa: E402
from tonvia_session import ROOT, Session, log  # noqa: E402

NOT_FOUND = "貌似什么都木有搜到哦~"
# (song for the player simulator, text the results box shows once it is looked up, or None
# when no lookup is expected)
PLAYLIST = [
    ("林晚舟 - 青石巷", "《青石巷》"),
    ("dash:秦若溪 - 海盐与风", "《海盐与风》"),
    ("许念安 - 晚风 七月", "《晚风 七月》"),
    ("某位歌手 - 无人知晓的歌", NOT_FOUND),
    ("raw:没有分隔标记的文件名.krc", None),
    ("顾北辰 - 星河渡口", "《星河渡口》"),
]
# (title, artist) of the song played "in" a player's window after the playlist
TITLE_SONG = ("雨落长亭", "沈知秋")
LIMIT = "90"  # seconds, for a slow host
# The dialog "记下我唱的调", its menu item and its key box (app/window_ids.h).
MY_KEY_DIALOG = "记下我唱的调"
MY_KEY_ITEM = "记下我唱的调…"
MY_KEY_BOX = "1101"
MY_KEY = "降B大调，比原调低一个全音"
# The now-playing file the demo turns on ([输出] 文件), as Windows and as Linux name it.
NOW_PLAYING = ("C:\\tonvia-now\\正在播放.txt", os.path.join("drive_c", "tonvia-now", "正在播放.txt"))


def unescape(text):
    """Undoes the driver's escaping of line breaks and backslashes in `state` output."""
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            out.append({"r": "\r", "n": "\n"}.get(text[i + 1], text[i + 1]))
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def show_now_playing(s, expected):
    """Prints the now-playing file once it has caught up with the lookup just shown."""
    path = os.path.join(s.prefix, NOW_PLAYING[1])
    deadline = time.time() + 5
    text = ""
    while time.time() < deadline:
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                text = f.read()
            if not expected or expected in text:
                break
        time.sleep(0.1)
    print(f"    now-playing file {NOW_PLAYING[0]}:")
    for line in text.splitlines():
        print(f"      {line}")


def wait_and_show(s, number, song, expected):
    """Waits for the song's lookup (one driver run, as every Wine process start is slow here),
    then prints the detected title and the results box and takes a screenshot."""
    commands = (["wait-has", "results", expected, LIMIT] if expected else []) + ["state"]
    output = s.driver(*commands, timeout=float(LIMIT) + 600, check=False)
    state = {}
    for line in output.splitlines():
        name, sep, value = line.partition("=")
        if sep and name in ("title", "results"):
            state[name] = unescape(value)
    print(f"--- song {number}: {song}")
    print(f"    detected title: {state.get('title', '')}")
    print("    results box:")
    for line in state.get("results", "").replace("\r\n", "\n").split("\n"):
        print(f"      {line}")
    show_now_playing(s, expected)
    shot = os.path.join(ROOT, "build", "demo", f"song-{number}.png")
    s.screenshot(shot)
    print(f"    screenshot: {os.path.relpath(shot, ROOT)}", flush=True)


def run(arch, keep_open):
    demo = os.path.join(ROOT, "build", "demo")
    on_xvfb = not os.environ.get("DISPLAY")
    log(f"running the {arch} build ({os.path.relpath(tonvia_session.BUILD, ROOT)}/tonvia.exe)")
    log(f"preparing the Wine prefix build/demo/{arch}/wineprefix"
        + (" (windows inside a Wine desktop on a private Xvfb)" if on_xvfb else f" on {os.environ['DISPLAY']}"))
    started = time.time()
    with Session(os.path.join(demo, arch, "wineprefix"), os.path.join(demo, arch, "run"),
                 virtual_desktop=on_xvfb) as s:
        site = s.start_site([sys.executable, os.path.join(ROOT, "tools", "keysite", "keysite.py"),
                             "--port", "0"])
        log(f"key-database site with the sample songs at {site}")
        os.makedirs(os.path.dirname(os.path.join(s.prefix, NOW_PLAYING[1])), exist_ok=True)
        s.write_settings(drive="E", site=site, output=NOW_PLAYING[0])
        log(f"C:\\vazada.ini: drive letter E, site {site}, now-playing file {NOW_PLAYING[0]}; "
            f"E:\\KuGou\\Lyric\\ is {s.lyric_dir}")
        for name in s.lyric_files():
            os.remove(os.path.join(s.lyric_dir, name))

        log("starting tonvia.exe")
        t0 = time.time()
        s.start_app()
        s.driver("wait-visible", "300", "wait-is", "drive", "E", LIMIT)
        log(f"the main window is up after {time.time() - t0:.0f} s; pressing Start")
        s.driver("click", "start", "wait-enabled", "start", "0", LIMIT)
        s.screenshot(os.path.join(demo, "started.png"))

        for number, (song, expected) in enumerate(PLAYLIST, 1):
            log(f"the player starts song {number}: {song}")
            t0 = time.time()
            s.play(song)
            deadline = time.time() + float(LIMIT)
            while s.lyric_files() and time.time() < deadline:
                time.sleep(0.2)
            wait_and_show(s, number, song, expected)
            log(f"song {number} handled and shown after {time.time() - t0:.1f} s")

        player = PLAYERS[0]
        window = PlayerWindow(s, player)
        number = len(PLAYLIST) + 1
        title, artist = TITLE_SONG
        log(f"song {number} plays in a {player.name} window: its title scrolls "
            f"{player.shape.format(title=title, artist=artist).strip()!r}")
        t0 = time.time()
        window.play(title, artist)
        wait_and_show(s, number, f"{artist} - {title} (window title)", f"《{title}》")
        log(f"song {number} handled and shown after {time.time() - t0:.1f} s")

        log(f"the singer saves a key of their own for the current song: {MY_KEY}")
        s.driver("syscommand", MY_KEY_ITEM, "wait-window", MY_KEY_DIALOG, LIMIT, "sleep", "500")
        s.driver("window-set", MY_KEY_DIALOG, MY_KEY_BOX, MY_KEY, "sleep", "500")
        s.screenshot(os.path.join(demo, "my-key-dialog.png"))
        s.driver("window-key", MY_KEY_DIALOG, MY_KEY_BOX, "enter")
        wait_and_show(s, len(PLAYLIST) + 2, "(the same song, with the key saved)", "我的调：")

        log("the key-database site goes down; the player starts song 1 again")
        tonvia_session.stop_process(s.site)
        s.site = None
        s.play(PLAYLIST[0][0])
        wait_and_show(s, len(PLAYLIST) + 3, f"{PLAYLIST[0][0]} (site down)", "网站暂时连不上")

        if keep_open:
            log("--keep-open: the window stays up; close it to end the demo "
                f"(lyric folder: {s.lyric_dir}, e.g. tools/player_sim.py \"{s.lyric_dir}\" "
                "\"歌手 - 雨落长亭\")")
            while s.app_running():
                time.sleep(1)
        window.quit()
        log("closing the program and stopping the site")
    log(f"demo finished in {time.time() - started:.0f} s; screenshots in build/demo/")


def main():
    parser = argparse.ArgumentParser(description="Runs the Tonvia demo.")
    tonvia_session.add_arch_option(parser)
    parser.add_argument("--keep-open", action="store_true",
                        help="leave the window up for a person to use")
    args = parser.parse_args()
    # A terminated demo cleans up like an interrupted one.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(130))
    signal.signal(signal.SIGHUP, lambda *_: sys.exit(130))
    run(tonvia_session.use_arch(args.arch), args.keep_open)
    return 0


if __name__ == "__main__":
    sys.exit(main())
