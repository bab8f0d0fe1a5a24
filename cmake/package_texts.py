#!/usr/bin/env python3
"""Texts of the release package, made readable on Windows: UTF-8 with a byte-order mark and CRLF
line ends, which every Notepad opens (an older one shows a file of LF lines as one line).

  package_texts.py guide README LANGUAGE OUT   the README's user's guide (en or zh) as plain text
  package_texts.py text IN OUT                 a text file (a licence) as Windows text
  package_texts.py sums OUT NAME=FILE...       the SHA-256 list of the package's files
"""
import hashlib
import os
import re
import sys
import unicodedata

# The README's heading of each language's user's guide; a guide runs to the next "## " heading.
GUIDE_HEADINGS = {"en": "## User's guide", "zh": "## 使用指南"}
WIDTH = 100  # display columns of the wrapped table texts


def write_windows_text(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8-sig", newline="\r\n") as out:
        out.write("\n".join(lines).rstrip("\n") + "\n")


def display_width(text):
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in text)


def wrap(text, indent):
    """Breaks at blanks, and between two wide (Chinese) characters, at WIDTH display columns."""
    tokens = re.findall(r"[\u2e80-\uffef]|[^\s\u2e80-\uffef]+|\s+", text)
    lines, line = [], indent
    for token in tokens:
        if token.isspace():
            token = " "
        if display_width(line) + display_width(token) > WIDTH and line.strip():
            lines.append(line.rstrip())
            line = indent
            if token == " ":
                continue
        line += token
    lines.append(line.rstrip())
    return lines


def plain_inline(text):
    return text.replace("**", "").replace("`", "")


def guide_lines(readme, language):
    heading = GUIDE_HEADINGS[language]
    lines = open(readme, encoding="utf-8").read().splitlines()
    start = lines.index(heading)
    end = next((i for i in range(start + 1, len(lines)) if lines[i].startswith("## ")), len(lines))
    out = []
    for line in lines[start:end]:
        if line.startswith("#"):
            title = plain_inline(line.lstrip("#").strip())
            underline = "=" if line.startswith("## ") else "-"
            out += [title, underline * display_width(title)]
        elif line.startswith("|"):
            cells = [plain_inline(c.strip()) for c in line.strip("|").split("|")]
            if all(set(c) <= set("-: ") for c in cells):
                continue  # the rule under a table's header
            # A table row as a line of its first cells and its last cell indented below it.
            out.append("  ".join(cells[:-1]))
            out += wrap(cells[-1], "    ")
        elif line.startswith("    "):
            out.append(line)  # a command or a file's lines, as they are
        else:
            out.append(plain_inline(line))
    return out


def main(argv):
    command = argv[1]
    if command == "guide":
        readme, language, path = argv[2:5]
        write_windows_text(path, guide_lines(readme, language))
    elif command == "text":
        source, path = argv[2:4]
        write_windows_text(path, open(source, encoding="utf-8", errors="replace").read().splitlines())
    elif command == "sums":
        path, entries = argv[2], argv[3:]
        sums = []
        for entry in entries:
            name, source = entry.split("=", 1)
            with open(source, "rb") as data:
                sums.append(f"{hashlib.sha256(data.read()).hexdigest()}  {name}")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="ascii", newline="\r\n") as out:
            out.write("\n".join(sums) + "\n")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
