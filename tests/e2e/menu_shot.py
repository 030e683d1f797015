#!/usr/bin/env python3
"""Measures a screenshot of an open popup menu.

usage: menu_shot.py SHOT.png X Y W H

Prints "name value" lines:
  lines       text lines (items) in the menu
  separators  separator rows: thin lines across the menu with blank rows around them
  imaged      text lines with ink in the image column left of their caption
  glyphs      distinct wide glyph shapes in the captions; Japanese shown as boxes collapses to
              one or two shapes, real glyphs give one each
The picture is read through ImageMagick as 8-bit grey values, so nothing beyond python3 and
convert is needed.
"""
import subprocess
import sys


def grey_pixels(shot, x, y, w, h):
    raw = subprocess.run(
        ["convert", shot, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-colorspace", "gray", "-depth", "8", "gray:-"],
        check=True, capture_output=True).stdout
    return [list(raw[row * w:(row + 1) * w]) for row in range(h)]


def runs(flags):
    """(start, end) of each run of True values."""
    found, start = [], None
    for i, flag in enumerate(flags + [False]):
        if flag and start is None:
            start = i
        elif not flag and start is not None:
            found.append((start, i))
            start = None
    return found


def main():
    shot = sys.argv[1]
    x, y, w, h = (int(v) for v in sys.argv[2:6])
    pixels = grey_pixels(shot, x, y, w, h)
    # Inside the frame only; the background is the commonest value there.
    inner = [row[3:w - 3] for row in pixels[3:h - 3]]
    values = [v for row in inner for v in row]
    background = max(set(values), key=values.count)
    ink = [[abs(v - background) > 60 for v in row] for row in inner]
    faint = [[abs(v - background) > 25 for v in row] for row in inner]
    width = len(inner[0])

    separators = 0
    text_rows = []
    for r, row in enumerate(faint):
        if sum(row) > 0.8 * width:
            separators += 1 if r == 0 or sum(faint[r - 1]) <= 0.8 * width else 0
            text_rows.append(False)
        else:
            text_rows.append(any(ink[r]))

    lines = runs(text_rows)
    imaged = 0
    shapes = set()
    for top, bottom in lines:
        columns = [any(ink[r][c] for r in range(top, bottom)) for c in range(width)]
        segments = runs(columns)
        if not segments:
            continue
        # The first segment from the left is the image (18 pixels wide) when there is one.
        first = segments[0]
        if first[1] - first[0] >= 14:
            imaged += 1
            segments = segments[1:]
        for left, right in segments:
            if right - left < 8:
                continue  # narrow: Latin letters and glyph pieces
            shape = tuple(tuple(ink[r][left:right]) for r in range(top, bottom))
            shapes.add(shape)
    print("lines", len(lines))
    print("separators", separators)
    print("imaged", imaged)
    print("glyphs", len(shapes))


if __name__ == "__main__":
    main()
