#!/usr/bin/env python3
"""Looks for a rendered caption in a screenshot of an open menu.

usage: find_text.py SHOT.png X Y W H TEXT.bmp

TEXT.bmp is the caption as probe.exe's menu-text draws it: the menu's font and colours on the
menu's background. Its ink (what differs from its background) is cut out and compared with every
place of the menu's area in the screenshot. Prints "found X Y MISMATCH INK": the best place (in
screen coordinates), how many of the caption's pixels differ there by more than a faint shade,
and how many pixels the caption's ink holds. A caption drawn with other characters (a look-alike,
a question mark, a box) leaves many pixels mismatched; the same caption leaves next to none.
"""
import subprocess
import sys


def grey(image, crop=None):
    args = ["convert", image]
    if crop:
        args += ["-crop", crop, "+repage"]
    size = subprocess.run(["identify", "-format", "%w %h"] + ([image] if not crop else [image + "[" + crop + "]"]),
                          check=True, capture_output=True, text=True).stdout.split()
    raw = subprocess.run(args + ["-colorspace", "gray", "-depth", "8", "gray:-"], check=True,
                         capture_output=True).stdout
    w, h = int(size[0]), int(size[1])
    return [list(raw[row * w:(row + 1) * w]) for row in range(h)]


def ink_box(pixels, background, threshold=25):
    rows = [r for r, row in enumerate(pixels) if any(abs(v - background) > threshold for v in row)]
    cols = [c for c in range(len(pixels[0])) if any(abs(row[c] - background) > threshold for row in pixels)]
    return (min(rows), max(rows) + 1, min(cols), max(cols) + 1) if rows else None


def main():
    shot = sys.argv[1]
    x, y, w, h = (int(v) for v in sys.argv[2:6])
    area = grey(shot, f"{w}x{h}+{x}+{y}")
    text = grey(sys.argv[6])
    background = text[0][0]
    box = ink_box(text, background)
    if box is None:
        print("found -1 -1 0 0")
        return
    top, bottom, left, right = box
    glyphs = [row[left:right] for row in text[top:bottom]]
    gh, gw = len(glyphs), len(glyphs[0])
    ink = sum(1 for row in glyphs for v in row if abs(v - background) > 25)
    # The darkest pixels of the caption first: most places fail on them at once.
    order = sorted(((gy, gx) for gy in range(gh) for gx in range(gw)),
                   key=lambda p: -abs(glyphs[p[0]][p[1]] - background))
    anchors, rest = order[:12], order[12:]
    best = None
    for ay in range(0, len(area) - gh + 1):
        for ax in range(0, len(area[0]) - gw + 1):
            mismatch = 0
            for gy, gx in anchors:
                if abs(area[ay + gy][ax + gx] - glyphs[gy][gx]) > 40:
                    mismatch += 1
            if mismatch > 6 and best is not None:
                continue
            for gy, gx in rest:
                if abs(area[ay + gy][ax + gx] - glyphs[gy][gx]) > 40:
                    mismatch += 1
                    if best is not None and mismatch >= best[2]:
                        break
            if best is None or mismatch < best[2]:
                best = (ax, ay, mismatch)
    print("found", x + best[0], y + best[1], best[2], ink)


if __name__ == "__main__":
    main()
