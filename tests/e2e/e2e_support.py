"""What every end-to-end test here shares: its command line, the record of its checks, waiting,
the key-database site of the ctest fixture, and the pages and request log of a site of a
test's own.

A test is run as `test_NAME.py --build BUILD_DIR [--site-port PORT]`: BUILD_DIR is build/win32
or build/win64 (the program's word size follows from it), PORT the fixture's site, if any.
"""
import argparse
import json
import os
import shutil
import sys
import time
import urllib.parse
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import tonvia_session  # noqa: E402
from tonvia_session import log  # noqa: E402

KEYSITE = os.path.join(ROOT, "tools", "keysite", "keysite.py")
NOT_FOUND = "貌似什么都木有搜到哦~"

failures = []


def check(condition, message):
    log(("ok: " if condition else "FAILED: ") + message)
    if not condition:
        failures.append(message)
    return condition


def wait_for(seconds, condition, interval=0.1):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if condition():
            return True
        time.sleep(interval)
    return condition()


def site_answers(base):
    try:
        urllib.request.urlopen(base + "/__log", timeout=10).read()
        return True
    except OSError:
        return False


def paragraphs(title):
    """The key paragraphs of a known song's page, as the results box and the file show them."""
    return [f"《{title}》 原唱：测试歌手 基调：C大调", f"《{title}》(Live版) 基调：D大调"]


def make_site_data(folder, titles):
    os.makedirs(folder, exist_ok=True)
    for title in titles:
        body = "".join(f'<div class="text">{p}<br/>\n' for p in paragraphs(title))
        with open(os.path.join(folder, f"{title}.html"), "w", encoding="utf-8") as f:
            f.write(f'<html><head><meta charset="utf-8"></head><body>\n{body}</body></html>\n')


def requested_titles(base):
    """The titles the site was asked for, in order (the log keeps the target's raw bytes
    escaped; the program may send them raw or percent-encoded)."""
    with urllib.request.urlopen(base + "/__log", timeout=10) as answer:
        records = json.load(answer)
    titles = []
    for record in records:
        target = urllib.parse.unquote_to_bytes(urllib.parse.unquote_to_bytes(record["target"]))
        name = target.rsplit(b"/dianyin_", 1)[-1]
        if name.endswith(b".html"):
            name = name[:-len(b".html")]
        for encoding in ("gbk", "utf-8"):
            try:
                titles.append(name.decode(encoding))
                break
            except UnicodeDecodeError:
                continue
    return titles


def parse_args():
    """The test's arguments; points tonvia_session at the build, or exits when its programs are
    missing."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--site-port", default="")
    args = parser.parse_args()
    tonvia_session.BUILD = os.path.abspath(args.build)
    for exe in ("tonvia.exe", "tonvia-driver.exe"):
        if not os.path.exists(os.path.join(args.build, exe)):
            print(f"missing {exe} in {args.build}")
            sys.exit(1)
    return args


def fixture_site(args):
    """The base address of the fixture's site when one answers at --site-port, else None."""
    base = f"http://127.0.0.1:{args.site_port}" if args.site_port else None
    return base if base and site_answers(base) else None


def run_in_shared_prefix(args, name, what, run):
    """Runs run(session) in the Wine prefix all end-to-end tests share, BUILD_DIR/e2e/wineprefix
    (a copy of a prefix is large), with a folder of the test's own, BUILD_DIR/e2e/name; an
    exception ends the run as a failed check. Returns the test's exit code."""
    e2e = os.path.join(args.build, "e2e")
    work = os.path.join(e2e, name)
    shutil.rmtree(work, ignore_errors=True)
    started = time.time()
    with tonvia_session.Session(os.path.join(e2e, "wineprefix"), work) as s:
        try:
            run(s)
        except Exception as error:  # a failed step ends the run, reported as a failure
            check(False, f"stopped: {error}")
    return finish(what, started)


def finish(what, started):
    """Logs the run's time and every failed check; the test's exit code."""
    log(f"{what} took {time.time() - started:.0f} s")
    for message in failures:
        log(f"FAILED: {message}")
    return 1 if failures else 0


def read_bytes(path):
    """A file's bytes; None when it cannot be read."""
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


def fresh_folder_on_c(s, name):
    """A new, empty folder C:\\name in the session's prefix: its Unix path and its Windows path."""
    unix = os.path.join(s.prefix, "drive_c", name)
    shutil.rmtree(unix, ignore_errors=True)
    os.makedirs(unix)
    return unix, f"C:\\{name}"


def empty_lyric_folder(s):
    for name in s.lyric_files():
        os.remove(os.path.join(s.lyric_dir, name))

