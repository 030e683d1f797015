#!/usr/bin/env python3
"""Turns the Japanese user guide (Markdown) into the text file of the release package.

usage: guide_text.py GUIDE.md OUTPUT.txt

The text is what Windows' Notepad opens right on any Windows: UTF-8 with a byte-order mark and
CR LF line ends. Headings get marks, lists bullets, tables aligned columns; pictures are left
out (the text names nothing it does not hold). Markdown the guide does not use is refused, so
it cannot slip into the text unconverted.

Lines are wrapped at WIDTH columns, a wide (Japanese) character counting two, so that Notepad's
search finds every word, label and message the guide names (Notepad does not search across a
line end). A line ends only where a phrase ends: after 、 or 。, at a blank, before an opening
bracket, or after a particle before the next word; never inside a word of kanji, katakana or
Latin letters, between a kanji and the kana that follows it, between a number and what follows
it ("64 ビット", "10 個"), between "Windows" and its number, or inside a katakana compound written
with a blank ("タスク バー"), nor inside the few words the rules would part (WORDS: お気に入り).
A quotation in 「」 that fits a line is never broken; a longer one
breaks only after 、 or 。 or at a blank. No line begins with a closing bracket or a
punctuation mark, none ends with an opening bracket. Only a phrase longer than a line is broken
inside, at the best place it has.
"""
import re
import sys
import unicodedata

WIDTH = 72

# Japanese line breaking: what may not begin a line, and what may not end one.
NO_LINE_START = set("、。，．・：；？！ー）」』】〕］｝〉》々ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
                    "ﾞﾟｰｧｨｩｪｫｯｬｭｮ､｡｣)]}.,:;!?%")
NO_LINE_END = set("（「『【〔［｛〈《｢([{")
# After these a phrase ends; so it does after a closing bracket, unless kana follow it.
PHRASE_END = set("、。，．・：；？！､｡")
CLOSING_BRACKETS = set("）」』】〕］｝〉》｣)]}")
# A particle: after one a new phrase may begin even before a kanji. Any other lone kana between
# a word and a kanji is the end of a verb that a second one follows (書き込む, 組み合わせ).
PARTICLES = set("をがはにのでともへやか")
# Words that hold a particle or end in kana before a kanji, yet are one word.
WORDS = ("お気に入り", "もう一度", "もう一つ")
# A range mark keeps its two ends together (A～Z).
JOINERS = set("～〜")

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

# The levels of a place between two pieces where a line may end: the lower, the better. A line
# ends at the best level that fits, as late as it can; None: never there.
PHRASE = 0      # where a phrase ends (in a quotation longer than a line: after 、 or 。, at a blank)
PARTICLE = 1    # in a quotation longer than a line, at a blank before a particle
QUOTED = 2      # where a phrase ends inside a quotation longer than a line
INSIDE = 3      # inside a phrase, between two characters
CUT = 4         # inside a piece longer than a line


def width_of(text):
    return sum(2 if unicodedata.east_asian_width(ch) in "WFA" else 1 for ch in text)


def is_wide(ch):
    return unicodedata.east_asian_width(ch) in "WFA"


def is_hiragana(ch):
    return "\u3041" <= ch <= "\u309F"


def is_katakana(ch):
    return re.fullmatch(KATAKANA_WORD, ch) is not None


def is_kanji(ch):
    return ("\u4E00" <= ch <= "\u9FFF" or "\u3400" <= ch <= "\u4DBF" or "\uF900" <= ch <= "\uFAFF"
            or ch in "々〆〇")


def is_latin(ch):
    return ch.isascii() and ch.isalpha()


def plain(text):
    """Inline Markdown as the text shows it: code spans, links and strong text lose their marks."""
    return "".join(pieces(text))


def pieces(text):
    """The smallest unbreakable pieces of a line of inline Markdown: code spans, runs of narrow
    characters, katakana words, single other wide characters and single blanks."""
    found = []
    position = 0
    for match in INLINE.finditer(text):
        found.extend(plain_pieces(text[position:match.start()]))
        code, link, strong = match.groups()
        if code is not None:
            found.append(code)
        else:
            found.extend(plain_pieces(link if link is not None else strong))
        position = match.end()
    found.extend(plain_pieces(text[position:]))
    return found


def plain_pieces(text):
    if "`" in text or "**" in text or "](" in text:
        raise ValueError(f"unbalanced inline Markdown in: {text}")
    return re.findall(r" |[^ \u1100-\uffff]+|" + KATAKANA_WORD + "|.", text, re.S) if text else []


def after_blank(before, after):
    """The level of a line end at a blank between two pieces."""
    if after[0] in NO_LINE_START or before[-1] in NO_LINE_END:
        return None
    if (is_hiragana(after[0])                                # a particle stays with its word
            or before[-1].isdigit()                          # 64 ビット, F10 キー
            or (is_latin(before[-1]) and after[0].isdigit())  # Windows 10
            or "+" in (before, after)                        # Shift + F10
            or after == "キー"                                # Enter キー
            or (is_latin(before[-1]) and is_katakana(after[0]))  # zip ファイル
            or (is_katakana(before[-1]) and is_katakana(after[0]))):  # タスク バー
        return INSIDE
    return PHRASE


def between(line, index):
    """The level of a line end between line[index - 1] and line[index], neither a blank,
    outside quotations."""
    before, after = line[index - 1], line[index]
    a, b = before[-1], after[0]
    if b in NO_LINE_START or a in NO_LINE_END:
        return None
    if a in JOINERS or b in JOINERS:
        return INSIDE
    if a in PHRASE_END:
        return PHRASE
    if a in CLOSING_BRACKETS:
        return INSIDE if is_hiragana(b) else PHRASE
    if b in NO_LINE_END:
        return PHRASE
    if is_hiragana(b):
        # The polite お or ご after a particle begins a word: …のお使い.
        polite = b in "おご" and index + 1 < len(line) and is_kanji(line[index + 1][0])
        return PHRASE if polite and a in PARTICLES else INSIDE
    if a.isdigit():
        return INSIDE
    if is_hiragana(a):
        start = index - 1
        while start > 0 and len(line[start - 1]) == 1 and is_hiragana(line[start - 1]):
            start -= 1
        run = "".join(line[start:index])
        word_before = line[start - 1][-1] if start > 0 else ""
        if (len(run) == 1 and a not in PARTICLES and (is_kanji(b) or is_katakana(b))
                and (is_kanji(word_before) or is_katakana(word_before))):
            return INSIDE  # 書き込む, 組み合わせ, サインインし直す, 隠しファイル
        if is_kanji(b) and a in "おご" and (len(run) == 1 or run[-2] in PARTICLES):
            return INSIDE  # お使い
        return PHRASE
    if not (is_kanji(a) or is_katakana(a) or a.isalnum()) or not (is_kanji(b) or is_katakana(b) or b.isalnum()):
        return PHRASE  # beside a mark such as → or ×
    return INSIDE


def quotations(line, line_width):
    """(start, end, fits) of each quotation in 「」 among the pieces: line[start] opens it,
    line[end - 1] closes it (nested ones inside it count too); fits when it fits a line of
    line_width columns together with the closing marks that follow it. An unclosed 「 opens no
    quotation."""
    found = []
    open_at = []
    for index, piece in enumerate(line):
        if piece == "「":
            open_at.append(index)
        elif piece == "」" and open_at:
            start = open_at.pop()
            end = index + 1
            follow = end
            while follow < len(line) and line[follow][0] in NO_LINE_START:
                follow += 1
            fits = width_of("".join(line[start:follow])) <= line_width
            found.append((start, end, fits))
    return found


def words_in(line):
    """The indices of the pieces that begin one of WORDS, and of those that begin inside one."""
    text = "".join(line)
    starts, position = [], 0
    for piece in line:
        starts.append(position)
        position += len(piece)
    begin, inside = set(), set()
    for word in WORDS:
        at = text.find(word)
        while at >= 0:
            begin.update(index for index, start in enumerate(starts) if start == at)
            inside.update(index for index, start in enumerate(starts) if at < start < at + len(word))
            at = text.find(word, at + 1)
    return begin, inside


def levels(line, line_width):
    """The level of a line end before each piece (the first one's is None)."""
    spans = quotations(line, line_width)
    word_starts, words = words_in(line)
    found = [None]
    for index in range(1, len(line)):
        inside = [fits for start, end, fits in spans if start < index < end]
        if line[index] == " " or any(inside):
            found.append(None)  # a line ends after a blank, which it drops
            continue
        if line[index - 1] == " ":
            before = index - 1
            while before > 0 and line[before - 1] == " ":
                before -= 1
            level = after_blank(line[before - 1], line[index]) if before > 0 else None
            if inside and level == INSIDE and is_hiragana(line[index][0]):
                level = PARTICLE  # "… に書き込めません": the value, then the message goes on
            found.append(level)
            continue
        level = between(line, index)
        if level is not None and index in words:
            level = INSIDE
        elif level is not None and index in word_starts:
            level = PHRASE
        if inside and level == PHRASE and line[index - 1][-1] not in "、。":
            level = QUOTED
        found.append(level)
    return found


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
    """The text's lines, each beginning with its prefix and at most width columns wide."""
    line_width = width - max(width_of(first_prefix), width_of(next_prefix))
    line = pieces(text)
    level = levels(line, line_width)
    lines = []
    prefix = first_prefix
    start = 0
    while start < len(line):
        while start < len(line) and line[start] == " ":
            start += 1
        if start == len(line):
            break
        room = width - width_of(prefix)
        used = 0
        end = start
        best = None  # (level, place)
        while end < len(line):
            size = width_of(line[end])
            if line[end] != " " and used + size > room:
                break
            used += size
            end += 1
            if end == len(line):
                best = (-1, end)
            elif level[end] is not None and (best is None or level[end] <= best[0]):
                best = (level[end], end)
        if best is None:
            piece = line[end]
            if len(piece) > 1:
                # A piece too long for what is left of the line (a path, say): cut it where it
                # must be cut, not before a mark that may not begin a line.
                cut = 0
                while cut < len(piece) - 1 and used + width_of(piece[:cut + 1]) <= room:
                    cut += 1
                while cut > 1 and piece[cut] in NO_LINE_START:
                    cut -= 1
                if cut == 0:
                    cut = 1
                line[end:end + 1] = [piece[:cut], piece[cut:]]
                level[end + 1:end + 1] = [CUT]
                best = (CUT, end + 1)
            else:
                best = (CUT, max(end, start + 1))
        place = best[1]
        lines.append(prefix + "".join(line[start:place]).rstrip(" "))
        prefix = next_prefix
        start = place
    return lines or [first_prefix]


def table_lines(rows, width=WIDTH):
    """Aligned columns; the last one is wrapped in the room the others leave."""
    columns = len(rows[0])
    if any(len(row) != columns for row in rows):
        raise ValueError(f"a table whose rows have different numbers of cells: {rows}")
    shown = [[plain(cell) for cell in row] for row in rows]
    widths = [max(width_of(row[i]) for row in shown) for i in range(columns - 1)]
    indent = "  "
    gap = "  "
    left = width_of(indent) + sum(widths) + width_of(gap) * (columns - 1)
    if width - left < 16:
        raise ValueError("a table too wide for the text; give it fewer or narrower columns")

    def pad(text, size):
        return text + " " * (size - width_of(text))

    out = []
    for number, row in enumerate(shown):
        start = indent + "".join(pad(cell, widths[i]) + gap for i, cell in enumerate(row[:-1]))
        out.extend(wrap(rows[number][-1], start, " " * width_of(start), width))
        if number == 0:
            rule = ["-" * size for size in widths]
            rule.append("-" * min(max(width_of(row[-1]) for row in shown), width - left))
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
            text = plain(text)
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
