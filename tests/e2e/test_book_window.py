#!/usr/bin/env python3
"""End-to-end tests of the key-book window "曲库": tonvia.exe under Wine, driven through
tonvia-driver.exe. The import and export files are handed to the window by the driver's file
request (the window's stand-in for its file dialogs).

Two starts of the program, each a group whose steps run in order:
- a book in the test's folder: a song played, then the window opened from the menu command,
  its history listing the song; imports
  of a UTF-8 file (byte order mark, header, quoted line break, a row without a key) and of a
  tab-separated GBK file with their reports; the list filtered by the search box; a key edited
  and one deleted; both exports read back (byte order mark, CRLF); a large import during which
  the window answers; Tab; Esc closes the window;
  the program ends with its last window, exit code 0;
- a book that cannot be made: the window says why instead of showing lists.

Usage: test_book_window.py --build BUILD_DIR [--site-port PORT]
  --site-port: the key-database site of the ctest fixture; without it the test starts one.
"""
import os
import shutil
import sys
import time

import e2e_support  # beside this file; makes tools/ importable
from e2e_support import KEYSITE, check, fixture_site
from tonvia_session import Session, log, settings_text

LIMIT = "60"  # seconds a driver waits for a window or a text
BOM = b"\xef\xbb\xbf"
BOOK = "曲库"  # the window's title
OPEN_BOOK = ("command", "曲库…")  # the menu row that opens it
LARGE_ROWS = 200000  # about 6 MB of rows, under the import limit
TAB_ORDER = ["search", "import", "export-keys", "keys", "key", "save", "delete", "export-history",
             "history"]

UTF8_KEYS = ("歌名,我的调\r\n"
             "晴天,D大调\r\n"
             "\"两行\r\n的歌\",\"E调, 比原调低两个半音\"\r\n"
             "没有调的歌,\r\n"
             "Love Story ,G调\r\n")
GBK_KEYS = "稻香\t降B调\r\n七里香\tC调\r\n"


def windows_path(path):
    """A Linux path as the program sees it through Wine's Z: drive."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def start(s, book_path):
    with open(s.settings_path, "wb") as f:
        f.write(settings_text(drive="E", site=s.site_base) +
                ("[曲库]\r\n文件=" + book_path + "\r\n").encode("gbk"))
    s.start_app()
    s.driver("wait-visible", "240", "wait-is", "drive", "E", LIMIT)


def open_book(s):
    s.driver(*OPEN_BOOK, "wait-window", BOOK, LIMIT)


def rows(s, list_name):
    return [line.split("\t") for line in s.driver("book-rows", list_name).splitlines()]


def titles(s):
    return [row[0] for row in rows(s, "keys")]


def book_in_the_test_folder(s, work):
    utf8_file = os.path.join(work, "我的调.csv")
    with open(utf8_file, "wb") as f:
        f.write(BOM + UTF8_KEYS.encode("utf-8"))
    gbk_file = os.path.join(work, "gbk.txt")
    with open(gbk_file, "wb") as f:
        f.write(GBK_KEYS.encode("gbk"))
    start(s, windows_path(os.path.join(work, "book", "tonvia.db")))
    s.driver("click", "start", "wait-enabled", "start", "0", LIMIT)
    s.play("林晚舟 - 青石巷")
    s.driver("wait-has", "results", "基调", LIMIT)
    open_book(s)
    played = rows(s, "history")
    check(len(played) == 1 and played[0][1:2] == ["青石巷"] and played[0][2].startswith("《青石巷》")
          and played[0][3] == "网站", f"the play history lists the song with its key text: {played}")

    s.driver("book-file", "import", windows_path(utf8_file))
    report = s.driver("window-get", BOOK, "status").strip()
    check(report == "导入了 3 行，跳过 1 行：第 5 行没有调。", f"the UTF-8 import's report: {report!r}")
    check(titles(s) == ["Love Story", "两行 的歌", "晴天"], f"my keys listed by title: {titles(s)}")
    s.driver("book-file", "import", windows_path(gbk_file))
    report = s.driver("window-get", BOOK, "status").strip()
    check(report == "导入了 2 行，跳过 0 行。", f"the GBK import's report: {report!r}")
    listed = {row[0]: row[1] for row in rows(s, "keys")}
    check(listed.get("稻香") == "降B调" and listed.get("七里香") == "C调",
          f"GBK titles and keys read as such: {listed}")

    s.driver("window-set", BOOK, "search", "香")
    check(titles(s) == ["七里香", "稻香"], f"the search box filters as one types: {titles(s)}")
    s.driver("window-set", BOOK, "search", "love story")
    check(titles(s) == ["Love Story"], "the search folds ASCII case")

    s.driver("book-select", "keys", "0")
    check(s.driver("window-get", BOOK, "key").strip() == "G调", "selecting a row shows its key")
    s.driver("window-set", BOOK, "key", "A调")
    s.driver("window-click", BOOK, "save", "sleep", "500")
    check(rows(s, "keys")[0][1] == "A调", "the edited key is saved and listed")
    s.driver("window-set", BOOK, "search", "晴天", "book-select", "keys", "0",
             "window-click", BOOK, "delete", "sleep", "500")
    check(rows(s, "keys") == [], "delete removes the selected title")
    check(s.driver("window-get", BOOK, "status").strip() == "已删除《晴天》的调。", "and says so")
    s.driver("window-set", BOOK, "search", "")

    keys_file = os.path.join(work, "导出", "keys.csv")
    os.makedirs(os.path.dirname(keys_file), exist_ok=True)
    s.driver("book-file", "export-keys", windows_path(keys_file))
    with open(keys_file, "rb") as f:
        exported = f.read()
    check(exported.startswith(BOM + "歌名,我的调,保存时间\r\n".encode("utf-8")),
          f"my keys exported with a byte order mark and a header: {exported[:40]!r}")
    check("\"两行\r\n的歌\",\"E调, 比原调低两个半音\"," in exported.decode("utf-8-sig"),
          "a line break and a comma are quoted")
    check(exported.endswith(b"\r\n") and b"\n" not in exported.replace(b"\r\n", b""),
          "rows end with CRLF")
    check("晴天" not in exported.decode("utf-8-sig"), "the deleted title is not exported")

    history_file = os.path.join(work, "导出", "history.csv")
    s.driver("book-file", "export-history", windows_path(history_file))
    with open(history_file, "rb") as f:
        check(f.read().startswith(BOM + "时间,歌名,歌词文件,显示的调,来源\r\n".encode("utf-8")),
              "the history exported with a byte order mark and a header")

    large_import_keeps_the_window_answering(s, work)

    before = s.driver("book-focus").strip()
    s.driver("window-key", BOOK, "search", "tab", "sleep", "300")
    after = s.driver("book-focus").strip()
    check(before in TAB_ORDER and after == TAB_ORDER[(TAB_ORDER.index(before) + 1) % len(TAB_ORDER)],
          f"Tab moves the focus to the next stop: {before!r} to {after!r}")

    s.driver("window-key", BOOK, "import", "esc", "book-gone", LIMIT)
    time.sleep(2)
    check(s.app_running(), "Esc closes the window; the program runs on with the main window")
    open_book(s)
    s.driver("close", "wait-gone", LIMIT)
    time.sleep(3)
    check(s.app_running(), "with the key-book window open, closing the main window ends nothing")
    s.driver("window-key", BOOK, "search", "esc")
    check(s.wait_app_exit(120), "Esc on the last window ends the program")
    check(s.app.returncode == 0, f"with exit code 0: {s.app.returncode}")


def large_import_keeps_the_window_answering(s, work):
    """A table of a few megabytes is read and written aside: the window answers meanwhile."""
    big_file = os.path.join(work, "big.csv")
    with open(big_file, "wb") as f:
        f.write("".join(f"大表里的歌{i},调{i}\r\n" for i in range(LARGE_ROWS)).encode("utf-8"))
    importer, out = s.driver_background("book-file", "import", windows_path(big_file), name="big-import")
    seen = []
    while importer.poll() is None:
        seen.append(s.driver("window-get", BOOK, "status").strip())
        time.sleep(0.05)
    check("正在导入…" in seen, f"the window answered during the import: {sorted(set(seen))}")
    report = s.driver("window-get", BOOK, "status").strip()
    check(report == f"导入了 {LARGE_ROWS} 行，跳过 0 行。", f"and reports it: {report!r}")


def book_that_cannot_be_made(s, work):
    blocker = os.path.join(work, "a-file")
    with open(blocker, "wb") as f:
        f.write(b"not a folder")
    start(s, windows_path(os.path.join(blocker, "tonvia.db")))
    open_book(s)
    problem = s.driver("window-get", BOOK, "problem").strip()
    check(problem.startswith("曲库现在不能用："), f"the window says why: {problem!r}")
    try:
        s.driver("book-rows", "keys")
        check(False, "no list is shown")
    except Exception:
        check(True, "no list is shown")
    s.driver("window-key", BOOK, "problem", "esc", "book-gone", LIMIT, "close", "wait-gone", LIMIT)
    check(s.wait_app_exit(120), "the program ends with its windows")


def main():
    args = e2e_support.parse_args()
    work = os.path.join(args.build, "e2e", "book-window")
    shutil.rmtree(work, ignore_errors=True)
    started = time.time()
    with Session(os.path.join(args.build, "e2e", "wineprefix"), work) as s:
        log(f"running the {s.arch} build in {args.build}")
        fixture = fixture_site(args)
        if fixture:
            s.use_site(fixture)
        else:
            log(f"starting a key-database site: {s.start_site([sys.executable, KEYSITE, '--port', '0'])}")
        for group in (book_in_the_test_folder, book_that_cannot_be_made):
            log(f"== {group.__name__}")
            try:
                group(s, work)
            except Exception as error:  # a failed step ends its group, not the run
                check(False, f"{group.__name__} stopped: {error}")
                s.stop_app()
    return e2e_support.finish("key-book window run", started)


if __name__ == "__main__":
    sys.exit(main())
