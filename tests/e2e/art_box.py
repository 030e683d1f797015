#!/usr/bin/env python3
"""Prints the width and height of the drawn (not transparent) part of one picture of an art
source in assets/, enlarged FACTOR times as the build enlarges it.

usage: art_box.py SOURCE.txt INDEX [FACTOR]
"""
import sys


def pictures(path):
    found, current, section = [], None, None
    for line in open(path, encoding="ascii").read().splitlines():
        if not line or line.startswith("#"):
            continue
        if line == "palette":
            section = "palette"
        elif line.startswith("image "):
            current = []
            found.append(current)
            section = "image"
        elif section == "image":
            current.append(line)
    return found


def main():
    rows = pictures(sys.argv[1])[int(sys.argv[2])]
    factor = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    drawn = [(x, y) for y, row in enumerate(rows) for x, c in enumerate(row) if c != "."]
    xs = [x for x, _ in drawn]
    ys = [y for _, y in drawn]
    print((max(xs) - min(xs) + 1) * factor, (max(ys) - min(ys) + 1) * factor)


if __name__ == "__main__":
    main()
