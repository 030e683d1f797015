#!/usr/bin/env python3
"""Turns the Japanese user guide (Markdown) into the text file of the release package.

usage: guide_text.py GUIDE.md OUTPUT.txt

The text is what Windows' Notepad opens right on any Windows: UTF-8 with a byte-order mark and
CR LF line ends. Headings get marks, lists bullets, tables aligned columns; pictures are left
out (the text names nothing it does not hold). Lines are wrapped at WIDTH columns, a wide
(Japanese) character counting two, without starting a line with a closing bracket or a
punctuation mark and without ending one with an opening bracket, and never inside a quotation
in 「」 or a word of katakana or Latin letters, so that Notepad's search finds every label and
message the guide quotes. Markdown the guide does not use
is refused, so it cannot slip into the text unconverted.
"""
import re
import sys
import unicodedata

WIDTH = 72

# Japanese line breaking: what may not begin a line, and what may not end one.
NO_LINE_START = set("、。，．・：；？！ー）」』】〕］｝〉》…‥々ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
                    "ﾞﾟｰｧｨｩｪｫｯｬｭｮ､｡｣)]}.,:;!?%")
NO_LINE_END = set("（「『【〔［｛〈《｢([{")

# A word of katakana (full or half width, the long vowel mark included, the middle dot not: it
# stands between words), which Japanese line breaking keeps whole.
KATAKANA_WORD = "[\u30A1-\u30FA\u30FC-\u30FF\uFF66-\uFF9F]+"

IMAGE = re.compile(r"^!\[[^\]]*\]\([^)]*\)$")
HEADING = re.compile(r"^(#{1,3}) (.+)$")
BULLET = re.compile(r"^( *)- (.*)$")
NUMBERED = re.compile(r"^( *)(\d+\.) (.*)$")
TABLE_RULE = re.compile(r"^\|( *:?-+:? *\|)+$")
# Inline: `code` stays one unit; [text](address) keeps the text; **strong** loses its marks.
INLINE = re.compile(r"`([^`]+)`|\[([^\]]+)\]\([^)]*\)|\*\*([^*]+)\*\*")
UNSUPPORTED = re.compile(r"^(```|~~~|>|<|    |\t|\* |\+ |#{4,} )")


def width_of(text):
    return sum(2 if unicodedata.east_asian_width(ch) in "WFA" else 1 for ch in text)


def is_wide(ch):
    return unicodedata.east_asian_width(ch) in "WFA"


def units(text, line_width=WIDTH):
    """The unbreakable pieces of a line of inline Markdown: code spans, runs of narrow
    characters, katakana words, quotations in 「」 that fit a line of line_width columns, single
    other wide characters and single blanks."""
    pieces = []
    position = 0
    for match in INLINE.finditer(text):
        pieces.extend(plain_units(text[position:match.start()]))
        code, link, strong = match.groups()
        if code is not None:
            pieces.append(code)
        else:
            pieces.extend(plain_units(link if link is not None else strong))
        position = match.end()
    pieces.extend(plain_units(text[position:]))
    return quotations_whole(pieces, line_width)


def quotations_whole(pieces, line_width):
    """Each quotation in 「」 (nested ones inside it) as one piece where it fits a line; one
    that does not, or an unclosed 「, keeps its pieces and breaks as the text around it."""
    out = []
    start = None
    depth = 0
    for piece in pieces:
        if start is None and piece != "「":
            out.append(piece)
            continue
        if start is None:
            start = len(out)
        out.append(piece)
        depth += piece.count("「") - piece.count("」")
        if depth <= 0:
            whole = "".join(out[start:])
            if width_of(whole) <= line_width:
                out[start:] = [whole]
            start = None
            depth = 0
    return out


def plain_units(text):
    if "`" in text or "**" in text or "](" in text:
        raise ValueError(f"unbalanced inline Markdown in: {text}")
    return re.findall(r" |[^ \u1100-\uffff]+|" + KATAKANA_WORD + "|.", text, re.S) if text else []


def joined(lines):
    """The lines of one paragraph as one: a blank between them only where both sides are
    narrow (Japanese runs on without one)."""
    text = ""
    for line in (line.strip() for line in lines):
        if text and not is_wide(text[-1]) and not is_wide(line[0]):
            text += " "
        text += line
    return text


def wrap(text, first_prefix, next_prefix, width=WIDTH):
    """The text's lines, each beginning with its prefix and at most WIDTH columns wide."""
    lines = []
    prefix = first_prefix
    line = []

    def used():
        return width_of(prefix) + sum(width_of(piece) for piece in line)

    def finish():
        nonlocal prefix, line
        while line and line[-1] == " ":
            line.pop()
        lines.append(prefix + "".join(line))
        prefix, line = next_prefix, []

    for piece in units(text, width - max(width_of(first_prefix), width_of(next_prefix))):
        if piece == " " and not line:
            continue
        if used() + width_of(piece) <= width:
            line.append(piece)
            continue
        if piece == " ":
            finish()
            continue
        words = [index for index, kept in enumerate(line) if kept != " "]
        keep = len(line)
        # A mark that may not begin a line takes pieces of this one along until the new line
        # begins with one that may, and an opening bracket goes down with what it opens.
        if piece[0] in NO_LINE_START:
            while len(words) > 1:
                keep = words.pop()
                if line[keep][0] not in NO_LINE_START:
                    break
        while len(words) > 1 and line[words[-1]][-1] in NO_LINE_END:
            keep = words.pop()
        carried = line[keep:]
        line = line[:keep]
        if line:
            finish()
            line = carried
        while used() + width_of(piece) > width and len(piece) > 1:
            # Longer than a line: cut where it must be cut.
            cut = 1
            while cut < len(piece) and used() + width_of(piece[:cut + 1]) <= width:
                cut += 1
            line.append(piece[:cut])
            piece = piece[cut:]
            finish()
        line.append(piece)
    finish()
    return lines


def table_lines(rows, width=WIDTH):
    """Aligned columns; the last one is wrapped in the room the others leave."""
    columns = len(rows[0])
    if any(len(row) != columns for row in rows):
        raise ValueError(f"a table whose rows have different numbers of cells: {rows}")
    plain = [["".join(units(cell)) for cell in row] for row in rows]
    widths = [max(width_of(row[i]) for row in plain) for i in range(columns - 1)]
    indent = "  "
    gap = "  "
    left = width_of(indent) + sum(widths) + width_of(gap) * (columns - 1)
    if width - left < 16:
        raise ValueError("a table too wide for the text; give it fewer or narrower columns")

    def pad(text, size):
        return text + " " * (size - width_of(text))

    out = []
    for number, row in enumerate(plain):
        start = indent + "".join(pad(cell, widths[i]) + gap for i, cell in enumerate(row[:-1]))
        out.extend(wrap(rows[number][-1], start, " " * width_of(start), width))
        if number == 0:
            rule = ["-" * size for size in widths]
            rule.append("-" * min(max(width_of(row[-1]) for row in plain), width - left))
            out.append(indent + gap.join(rule))
    return [line.rstrip() for line in out]


def convert(markdown, width=WIDTH):
    """The guide's text, one str per line."""
    out = []
    blocks = []  # (kind, data)
    paragraph = []
    table = []
    item = None  # [depth, marker, lines]

    def close():
        nonlocal paragraph, table, item
        if paragraph:
            blocks.append(("paragraph", paragraph))
        if table:
            blocks.append(("table", table))
        if item:
            blocks.append(("item", item))
        paragraph, table, item = [], [], None

    for number, line in enumerate(markdown.splitlines(), 1):
        if UNSUPPORTED.match(line) and not (item and line.startswith("  ")):
            raise ValueError(f"line {number}: Markdown the guide does not use: {line}")
        if not line.strip():
            close()
            if blocks and blocks[-1][0] != "blank":
                blocks.append(("blank", None))
            continue
        heading = HEADING.match(line)
        bullet = BULLET.match(line)
        numbered = NUMBERED.match(line)
        if heading:
            close()
            blocks.append(("heading", (len(heading.group(1)), heading.group(2))))
        elif IMAGE.match(line):
            close()
            blocks.append(("image", None))
        elif line.startswith("|"):
            if TABLE_RULE.match(line):
                continue
            if paragraph or item:
                close()
            table.append([cell.strip() for cell in line.strip().strip("|").split("|")])
        elif bullet or numbered:
            close()
            if bullet:
                item = [len(bullet.group(1)) // 2, "・", [bullet.group(2)]]
            else:
                item = [len(numbered.group(1)) // 2, numbered.group(2) + " ", [numbered.group(3)]]
        elif item and line.startswith("  "):
            item[2].append(line)
        elif item or table:
            raise ValueError(f"line {number}: text right after a list or table needs a blank line: {line}")
        else:
            paragraph.append(line)
    close()

    for kind, data in blocks:
        if kind == "blank" or kind == "image":
            if out and out[-1] != "":
                out.append("")
        elif kind == "heading":
            level, text = data
            text = "".join(units(text))
            if out and out[-1] != "":
                out.append("")
            if level == 1:
                out += [text, "=" * width_of(text)]
            else:
                out.append(("■ " if level == 2 else "◆ ") + text)
            out.append("")
        elif kind == "paragraph":
            out += wrap(joined(data), "", "", width)
        elif kind == "table":
            out += table_lines(data, width)
        elif kind == "item":
            depth, marker, lines = data
            indent = "  " * depth
            out += wrap(joined(lines), indent + marker, indent + " " * width_of(marker), width)
    while out and out[-1] == "":
        out.pop()
    return out


def notepad_bytes(lines):
    """UTF-8 with a byte-order mark and CR LF after every line."""
    return "\ufeff".encode("utf-8") + "".join(line + "\r\n" for line in lines).encode("utf-8")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: guide_text.py GUIDE.md OUTPUT.txt")
    with open(sys.argv[1], encoding="utf-8") as source:
        lines = convert(source.read())
    with open(sys.argv[2], "wb") as target:
        target.write(notepad_bytes(lines))


if __name__ == "__main__":
    main()
