#!/usr/bin/env python3
"""Measures a screenshot of an open popup menu.

usage: menu_shot.py SHOT.png X Y W H [IMAGE_SIZE]

Prints "name value" lines:
  lines       text lines (items) in the menu
  separators  separator rows: thin lines across the menu with blank rows around them
  imaged      text lines with ink in the image column left of their caption
  glyphs      distinct wide glyph shapes in the captions; Japanese shown as boxes collapses to
              one or two shapes, real glyphs give one each
  bars        vertical bars between columns: thin lines down the whole menu
  last_item   the middle row of the last item's line (not a scroll arrow), from the menu's top
  image       with IMAGE_SIZE, one line a picture in the image column (IMAGE_SIZE wide from the
              leftmost ink), top to bottom: its width and height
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


def joined(found, gap):
    """Runs closer than gap merged into one."""
    merged = []
    for start, end in found:
        if merged and start - merged[-1][1] < gap:
            merged[-1] = (merged[-1][0], end)
        else:
            merged.append((start, end))
    return merged


def images(inner, shade, background, separator_rows, size):
    """(width, height) of each picture in the image column, top to bottom. The column runs from
    the first column with faint ink in an unshaded row to the gap before the captions, at most
    the image size; each picture is a run of rows with ink in it. Faint ink is what differs from its row's shade by more than 25
    (the shell's icons are light)."""
    faint = [[abs(v - shade[r]) > 25 for v in row] if r not in separator_rows else [False] * len(row)
             for r, row in enumerate(inner)]
    plain = [row for r, row in enumerate(faint) if shade[r] == background]
    inked = [c for c in range(len(inner[0])) if any(row[c] for row in plain)]
    if not inked:
        return []
    # To the gap before the captions, at most the image size.
    left, right = inked[0], inked[0] + size
    for c in range(left, min(right, len(inner[0]))):
        if not any(row[c] for row in plain):
            right = c
            break
    found = []
    for top, bottom in joined(runs([any(row[left:right]) for row in faint]), 2):
        drawn = [c for c in range(left, right) if any(faint[r][c] for r in range(top, bottom))]
        found.append((drawn[-1] - drawn[0] + 1, bottom - top))
    return found


def main():
    shot = sys.argv[1]
    x, y, w, h = (int(v) for v in sys.argv[2:6])
    pixels = grey_pixels(shot, x, y, w, h)
    # Inside the frame only; the background is the commonest value there.
    inner = [row[3:w - 3] for row in pixels[3:h - 3]]
    values = [v for row in inner for v in row]
    background = max(set(values), key=values.count)
    faint = [[abs(v - background) > 25 for v in row] for row in inner]
    width = len(inner[0])

    # A row drawn mostly in another shade is a separator when a few such rows come together, and
    # the highlighted (selected) item when more do: its ink is what differs from its own shade.
    modes = [max(set(row), key=row.count) for row in inner]
    shaded = [abs(mode - background) > 25 for mode in modes]
    shade = [background] * len(inner)
    separators = 0
    separator_rows = set()
    for top, bottom in runs(shaded):
        if bottom - top <= 3:
            separators += 1
            separator_rows.update(range(top, bottom))
        else:
            for r in range(top, bottom):
                shade[r] = modes[r]
    ink = [[abs(v - shade[r]) > 60 for v in row] for r, row in enumerate(inner)]
    text_rows = [r not in separator_rows and any(ink[r]) for r in range(len(inner))]

    lines = runs(text_rows)
    height = len(inner)
    bars = len(runs([sum(faint[r][c] for r in range(height)) > 0.8 * height for c in range(width)]))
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
    print("bars", bars)
    # An item's image and caption reach across much of the menu; a scroll arrow is a small mark.
    def reach(top, bottom):
        inked = [c for c in range(width) if any(ink[r][c] for r in range(top, bottom))]
        return inked[-1] - inked[0] if inked else 0
    items = [(top, bottom) for top, bottom in lines if reach(top, bottom) > width // 3]
    if items:
        print("last_item", 3 + (items[-1][0] + items[-1][1]) // 2)
    if len(sys.argv) > 6:
        for image_width, image_height in images(inner, shade, background, separator_rows, int(sys.argv[6])):
            print("image", image_width, image_height)


if __name__ == "__main__":
    main()
