#!/usr/bin/env python3
"""Checks that every control of a dialog is shown whole, from what `probe controls` printed.

usage: dialog_check.py CONTROLS.txt LEFT TOP WIDTH HEIGHT DPI

LEFT TOP WIDTH HEIGHT is the dialog's client area on the screen. Every visible control must lie
inside it, a control that overlaps a group box must lie inside that box, and every button-class
control must be wide enough for its caption in its own font: the caption's width plus, at 96
dpi, 8 pixels of a push button's frame, 17 of a check box's or radio button's box and gap, or
16 of a group box's indents (scaled with the dpi); a label (Static) must be as wide as its
caption. Prints one line a fault; exit 1 on any.
"""
import math
import sys

PUSH, DEFAULT_PUSH, GROUP = 0, 1, 7


def main():
    path = sys.argv[1]
    left, top, width, height, dpi = (int(v) for v in sys.argv[2:7])
    controls, groups, faults = [], [], []
    for line in open(path, encoding="utf-8").read().splitlines():
        fields = line.split("\t")
        if len(fields) < 11 or fields[4] != "visible":
            continue
        kind = int(fields[3], 16) & 0xF
        x, y, w, h = (int(v) for v in fields[5:9])
        caption, text_width = fields[9], int(fields[10])
        name = f'"{caption}" ({fields[2]})'
        if x < left or y < top or x + w > left + width or y + h > top + height:
            faults.append(f"{name} leaves the dialog")
        if fields[2] == "Button" and caption:
            base = 8 if kind in (PUSH, DEFAULT_PUSH) else 16 if kind == GROUP else 17
            room = math.ceil(base * dpi / 96)
            if text_width < 0:
                faults.append(f"{name}: its caption cannot be measured")
            elif text_width + room > w:
                faults.append(f"{name}: caption {text_width} + {room} pixels in {w}")
        if fields[2] == "Static" and caption and text_width > w:
            faults.append(f"{name}: caption {text_width} pixels in {w}")
        (groups if fields[2] == "Button" and kind == GROUP else controls).append((name, x, y, w, h))
    for name, x, y, w, h in controls:
        for group, gx, gy, gw, gh in groups:
            overlaps = x < gx + gw and x + w > gx and y < gy + gh and y + h > gy
            if overlaps and (x < gx or y < gy or x + w > gx + gw or y + h > gy + gh):
                faults.append(f"{name} leaves the group box {group}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
