#!/usr/bin/env python3
"""The release package as a user gets it: cpack makes it afresh from the built files into a
folder of its own, and the zip must hold the program, both guides and the licences as Windows
text, and a SHA-256 list that matches every other file; the README must name it.

  package_test.py --build BUILD_DIR --name Tonvia-<version>-<arch> --readme README.md
"""
import argparse
import hashlib
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what)
    if not condition:
        failures.append(what)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True, type=Path)
    parser.add_argument("--name", required=True)
    parser.add_argument("--readme", required=True, type=Path)
    parser.add_argument("--cpack", default="cpack")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as out:
        subprocess.run([args.cpack, "--config", str(args.build / "CPackConfig.cmake"), "-B", out],
                       check=True, stdout=subprocess.DEVNULL)
        package = Path(out) / (args.name + ".zip")
        check(package.is_file(), f"cpack made {package.name}")
        if failures:
            sys.exit(1)
        digest = hashlib.sha256(package.read_bytes()).hexdigest()
        beside = Path(str(package) + ".sha256")
        check(beside.is_file() and beside.read_text().split()[0] == digest,
              "the SHA-256 beside the zip is the zip's")
        with zipfile.ZipFile(package) as archive:
            files = {info.filename: archive.read(info) for info in archive.infolist()
                     if not info.is_dir()}
    print("\n".join(sorted(files)))

    top = args.name + "/"
    check(all(name.startswith(top) for name in files), f"everything is in the folder {top}")
    files = {name[len(top):]: data for name, data in files.items()}
    for wanted in ("tonvia.exe", "guide-en.txt", "guide-zh.txt", "SHA256SUMS.txt"):
        check(wanted in files, f"the package holds {wanted}")
    check(any(name.startswith("licences/") for name in files), "the package holds licences")
    check(files.get("tonvia.exe") == (args.build / "tonvia.exe").read_bytes(),
          "tonvia.exe is the built program")

    listed = {}
    for line in files.get("SHA256SUMS.txt", b"").decode("ascii").splitlines():
        digest, name = line.split("  ", 1)
        listed[name] = digest
    check(set(listed) == set(files) - {"SHA256SUMS.txt"}, "the SHA-256 list names every other file")
    for name, digest in sorted(listed.items()):
        check(name in files and hashlib.sha256(files[name]).hexdigest() == digest,
              f"the SHA-256 of {name} is right")

    for name, data in sorted(files.items()):
        if name.endswith(".txt") and name != "SHA256SUMS.txt":
            text = data.decode("utf-8-sig")
            check(data.startswith(b"\xef\xbb\xbf") and text.count("\n") == text.count("\r\n") > 0
                  and len(text.strip()) > 0, f"{name} is UTF-8 with a BOM and CRLF lines")
    guides = {language: files.get(f"guide-{language}.txt", b"").decode("utf-8-sig")
              for language in ("en", "zh")}
    check(guides["en"].startswith("User's guide\r\n") and "使用指南" not in guides["en"],
          "guide-en.txt is the English guide alone")
    check(guides["zh"].startswith("使用指南\r\n") and "User's guide" not in guides["zh"],
          "guide-zh.txt is the Chinese guide alone")
    for language, guide in guides.items():
        check(not any(mark in guide for mark in ("**", "`", "|---", "\n### ")),
              f"guide-{language}.txt is plain text, no Markdown marks")

    check(f"{args.name.rsplit('-', 1)[0]}-" in args.readme.read_text(encoding="utf-8"),
          "the README names the package of this version")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
