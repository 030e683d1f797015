#!/usr/bin/env python3
"""Measures the docked tray icon in a screenshot against the art it should show.

usage: tray_shot.py SHOT.png X Y W H ART.txt

X Y W H is the icon's window, ART.txt the art source of the icon at the size it should be
drawn. Prints "name value" lines:
  box     the width and height of what is drawn there (what differs from the tray's colour)
  black   black pixels in the lower half of the window, where the icon has none of its own
  same    1 when what is drawn is the art pixel for pixel (its colours where it is drawn, the
          tray's colour where it is transparent), else 0
"""
import subprocess
import sys

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from art_box import pictures  # noqa: E402


def rgb_pixels(shot, x, y, w, h):
    raw = subprocess.run(["convert", shot, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8", "rgb:-"],
                         check=True, capture_output=True).stdout
    return [[tuple(raw[(r * w + c) * 3:(r * w + c) * 3 + 3]) for c in range(w)] for r in range(h)]


def palette(path):
    colours, section = {}, None
    for line in open(path, encoding="ascii").read().splitlines():
        if line == "palette":
            section = "palette"
        elif line.startswith("image "):
            break
        elif section == "palette" and line and not line.startswith("#"):
            value = line[1:].split()[0]
            colours[line[0]] = None if value == "transparent" else tuple(int(value[i:i + 2], 16) for i in (0, 2, 4))
    return colours


def close(a, b):
    return all(abs(p - q) <= 8 for p, q in zip(a, b))


def main():
    shot = sys.argv[1]
    x, y, w, h = (int(v) for v in sys.argv[2:6])
    art, colours = pictures(sys.argv[6])[0], palette(sys.argv[6])
    pixels = rgb_pixels(shot, x, y, w, h)
    values = [v for row in pixels for v in row]
    background = max(set(values), key=values.count)
    drawn = [(c, r) for r, row in enumerate(pixels) for c, v in enumerate(row) if not close(v, background)]
    black = sum(1 for row in pixels[h // 2:] for v in row if max(v) < 16)
    if not drawn:
        print("box 0 0", "black", black, "same 0", sep="\n")
        return
    left, top = min(c for c, _ in drawn), min(r for _, r in drawn)
    print("box", max(c for c, _ in drawn) - left + 1, max(r for _, r in drawn) - top + 1)
    print("black", black)
    # The art's first drawn column and row stand where the drawing starts.
    art_left = min(row.index(next(ch for ch in row if ch != ".")) for row in art if row.strip("."))
    art_top = next(r for r, row in enumerate(art) if row.strip("."))
    same = True
    for r, row in enumerate(art):
        for c, ch in enumerate(row):
            sx, sy = left - art_left + c, top - art_top + r
            if not (0 <= sx < w and 0 <= sy < h):
                same = False
                continue
            expected = colours[ch] or background
            same = same and close(pixels[sy][sx], expected)
    print("same", 1 if same else 0)


if __name__ == "__main__":
    main()
