#!/usr/bin/env python3
"""Short soak run: 200 songs of every kind (found, unknown, site down, a page over the limit)
into one running tonvia.exe; every song shows its outcome, and the program's private bytes,
handles, GDI and USER objects and windows grow no more than noise. tools/soak.py runs the long
one.

Usage: test_soak.py --build BUILD_DIR [--site-port PORT]
"""
import os
import shutil
import sys
import time

import e2e_support  # beside this file; makes tools/ importable
from e2e_support import KEYSITE, check, fixture_site
from tonvia_session import Session, log
import soak

SONGS = 200


def main():
    args = e2e_support.parse_args()
    work = os.path.join(args.build, "e2e-soak")
    shutil.rmtree(os.path.join(work, "run"), ignore_errors=True)
    started = time.time()
    with Session(os.path.join(work, "wineprefix"), os.path.join(work, "run")) as s:
        site = fixture_site(args) or s.start_site([sys.executable, KEYSITE, "--port", "0"])
        soak.start_program(s, site)
        _, _, wrong, grown = soak.run(s, site, SONGS)
        check(not wrong, f"every song shows its outcome ({len(wrong)} wrong: {wrong[:3]})")
        check(not grown, f"nothing grows beyond noise ({grown})")
        check(s.app_running(), "the program still runs")
    return e2e_support.finish("soak run", started)


if __name__ == "__main__":
    sys.exit(main())
