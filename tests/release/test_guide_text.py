"""The user guide's Markdown turned into Notepad text: blocks, inline marks, Japanese line
breaking and the bytes of the file."""
import os
import re
import sys
import unicodedata
import unittest
from unittest import mock

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "release"))
import guide_text  # noqa: E402


GUIDE = os.path.join(os.path.dirname(__file__), "..", "..", "docs", "ja", "README.md")


def script(ch):
    """kanji, hiragana, katakana, latin (ASCII letters and digits) or None, after the
    character's Unicode name."""
    name = unicodedata.name(ch, "")
    if name.startswith("CJK UNIFIED IDEOGRAPH") or ch == "々":
        return "kanji"
    if name.startswith("HIRAGANA"):
        return "hiragana"
    if "KATAKANA" in name:
        return "katakana"
    if ch.isascii() and ch.isalnum():
        return "latin"
    return None


def shown(markdown):
    """Inline Markdown as the text shows it."""
    return re.sub(r"`([^`]+)`|\[([^\]]+)\]\([^)]*\)|\*\*([^*]+)\*\*",
                  lambda match: next(group for group in match.groups() if group is not None), markdown)


def wrapped_blocks_of_the_guide():
    """(text, width, lines) of each paragraph, list item and table cell of the guide as the
    converter wraps it: its plain text, the width its quotations must fit to stay whole, and
    its lines without their prefixes."""
    calls = []
    real = guide_text.wrap

    def recording(text, first_prefix, next_prefix, width=guide_text.WIDTH):
        lines = real(text, first_prefix, next_prefix, width)
        bare = [lines[0][len(first_prefix):]] + [line[len(next_prefix):] for line in lines[1:]]
        room = width - max(guide_text.width_of(first_prefix), guide_text.width_of(next_prefix))
        calls.append((shown(text), room, bare))
        return lines

    with open(GUIDE, encoding="utf-8") as source, mock.patch.object(guide_text, "wrap", recording):
        guide_text.convert(source.read())
    return calls


def quotation_spans(text):
    """(start, end) of each outermost quotation in 「」 of the text."""
    spans = []
    depth = 0
    for at, ch in enumerate(text):
        if ch == "「":
            if depth == 0:
                start = at
            depth += 1
        elif ch == "」" and depth > 0:
            depth -= 1
            if depth == 0:
                spans.append((start, at + 1))
    return spans


def line_ends(text, lines):
    """(before, after, blank, quotation) of each line end: the text before it and after it,
    whether it stands at a blank, and the outermost quotation in 「」 it falls in (None
    outside one)."""
    ends = []
    position = 0
    for line in lines:
        while text.startswith(" ", position):
            position += 1
        assert text.startswith(line, position), (line, text[position:])
        position += len(line)
        ends.append(position)
    spans = quotation_spans(text)
    found = []
    for end in ends[:-1]:
        after = end + 1 if text.startswith(" ", end) else end
        inside = [text[start:stop] for start, stop in spans if start < end < stop]
        found.append((text[:end], text[after:], after > end, inside[0] if inside else None))
    return found


class Blocks(unittest.TestCase):
    def test_markdown_becomes_text(self):
        cases = [
            ("title underlined by its width, a wide character counting two",
             "# 手引き Guide", ["手引き Guide", "============"]),
            ("chapter and section marks",
             "## 章\n\n### 節\n\n本文。", ["■ 章", "", "◆ 節", "", "本文。"]),
            ("paragraph lines joined without a blank between Japanese, with one between words",
             "一行目。\n二行目 and\nthird.", ["一行目。二行目 and third."]),
            ("a picture is left out, and so is the blank it would leave twice",
             "前。\n\n![図](../menu.png)\n\n後。", ["前。", "", "後。"]),
            ("code, links and strong text lose their marks",
             "`Kanpyon.INI` と [手引き](README.md) と **注意**",
             ["Kanpyon.INI と 手引き と 注意"]),
            ("bullets, nested bullets and numbers",
             "- 一\n  - 二\n1. 三", ["・一", "  ・二", "1. 三"]),
            ("a list item's indented next line belongs to it",
             "- 一行目。\n  続き。", ["・一行目。続き。"]),
            ("a table as aligned columns with a rule under the header",
             "| キー | 意味 |\n|---|---|\n| `Path` | フォルダー |\n| `AllFiles` | 全部 |",
             ["  キー      意味", "  --------  ----------", "  Path      フォルダー", "  AllFiles  全部"]),
        ]
        for name, markdown, expected in cases:
            with self.subTest(name):
                self.assertEqual(guide_text.convert(markdown), expected)

    def test_markdown_the_guide_does_not_use_is_refused(self):
        for markdown in ["```\ncode\n```", "> quoted", "<br>", "    indented code", "* star bullet",
                         "- item\nrunning on without a blank", "#### too deep", "a `lone backtick"]:
            with self.subTest(markdown):
                with self.assertRaises(ValueError):
                    guide_text.convert(markdown)


class LineBreaking(unittest.TestCase):
    def assert_lines_fit(self, lines, width):
        for line in lines:
            self.assertLessEqual(guide_text.width_of(line), width, line)

    def test_long_japanese_wraps_at_the_width(self):
        lines = guide_text.wrap("あ" * 25, "", "", width=20)
        self.assertEqual(lines, ["あ" * 10, "あ" * 10, "あ" * 5])

    def test_no_line_begins_with_a_closing_mark(self):
        # The ten-column line would end before "。"; the character before it goes down too, and
        # the phrase after it goes on a line of its own.
        lines = guide_text.wrap("あいうえお。かきくけこ", "", "", width=10)
        self.assertEqual(lines, ["あいうえ", "お。", "かきくけこ"])
        # ー may not begin a line, nor may the ョ before it: ショ goes down whole.
        self.assertEqual(guide_text.wrap("あいうショー", "", "", width=10), ["あいう", "ショー"])
        for mark in "、。」）ーっャﾞ":
            with self.subTest(mark):
                lines = guide_text.wrap("あいうえお" + mark + "かき", "", "", width=10)
                self.assertTrue(all(line[0] not in guide_text.NO_LINE_START for line in lines), lines)
                self.assert_lines_fit(lines, 10)

    def test_no_line_ends_with_an_opening_bracket(self):
        lines = guide_text.wrap("あいうえ「かきくけ」", "", "", width=10)
        self.assertEqual(lines, ["あいうえ", "「かきく", "け」"])

    def test_words_and_code_spans_are_not_cut(self):
        lines = guide_text.wrap("設定は `C:\\Users\\name\\Kanpyon` に置きます", "", "", width=24)
        self.assertIn("C:\\Users\\name\\Kanpyon", lines[1])
        self.assert_lines_fit(lines, 24)
        lines = guide_text.wrap("one two three four", "", "", width=9)
        self.assertEqual(lines, ["one two", "three", "four"])

    def test_quotations_and_katakana_or_latin_words_are_never_broken(self):
        # Each text would be broken inside the named piece at the width; it goes down whole.
        cases = [
            ("a quoted label", "あいうえおかき「メニュー設定」を選びます。", 20, "「メニュー設定」"),
            ("a quoted message with blanks and Latin words",
             "ここで「Windows によって PC が保護されました」と出ます。", 50,
             "「Windows によって PC が保護されました」"),
            ("a quotation inside a quotation", "あいうえおかきく「外「内側」外」です。", 20, "「外「内側」外」"),
            ("a katakana word", "あいうえおかきくけスタートアップに置きます。", 24, "スタートアップ"),
            ("a half-width katakana word", "あいうえおかきくけこさ ﾃﾞｽｸﾄｯﾌﾟ です。", 26, "ﾃﾞｽｸﾄｯﾌﾟ"),
            ("a Latin word beside Japanese", "あいうえおかきくけこさしLOCALAPPDATAの中", 30, "LOCALAPPDATA"),
        ]
        for name, text, width, whole in cases:
            with self.subTest(name):
                lines = guide_text.wrap(text, "", "", width=width)
                self.assertGreater(len(lines), 1, lines)
                self.assertTrue(any(whole in line for line in lines), lines)
                self.assert_lines_fit(lines, width)

    def test_a_line_ends_only_where_a_phrase_ends(self):
        # Each text, wrapped at the width, would be broken inside the word it names if a line
        # could end between any two characters.
        cases = [
            ("a kanji word at the edge (通知領域)",
             "動作環境を確かめてから、通知領域のアイコンを右クリックします。", 30,
             ["動作環境を確かめてから、", "通知領域のアイコンを", "右クリックします。"]),
            ("a kanji and the kana after it (書き込めません)",
             "ふつうのユーザーの権限ではファイルを書き込めません。", 20,
             ["ふつうのユーザーの", "権限ではファイルを", "書き込めません。"]),
            ("a kana between a kanji and a katakana word (隠しファイル)",
             "フォルダーの中の隠しファイルは並びません。", 24,
             ["フォルダーの中の", "隠しファイルは", "並びません。"]),
            ("a word that holds a particle (お気に入り)",
             "今のブラウザーのお気に入りは、このフォルダーには入りません。", 22,
             ["今のブラウザーの", "お気に入りは、この", "フォルダーには", "入りません。"]),
            ("a particle after a quotation, and the word after it (「メニュー設定」の中)",
             "予約した項目は、「メニュー設定」の中にあります。", 30,
             ["予約した項目は、", "「メニュー設定」の", "中にあります。"]),
            ("a number and its unit (10 個)",
             "一覧は、アイコンを横に 10 個ずつ並べた一枚の画像です。", 26,
             ["一覧は、アイコンを横に", "10 個ずつ並べた一枚の", "画像です。"]),
            ("a number and a katakana unit (64 ビット)",
             "Windows 11 はすべて 64 ビット版です。", 22,
             ["Windows 11 はすべて", "64 ビット版です。"]),
            ("Windows and its number (Windows 10)",
             "新しいアイコンは、Windows 10 では隠れます。", 25,
             ["新しいアイコンは、", "Windows 10 では隠れます。"]),
            ("a katakana compound written with a blank (タスク バー)",
             "アイコンをタスク バーへドラッグします。", 20,
             ["アイコンを", "タスク バーへ", "ドラッグします。"]),
            ("a key with its name (Shift + F10 キー)",
             "項目を選んで Shift + F10 キーを押します。", 20,
             ["項目を選んで", "Shift + F10 キーを", "押します。"]),
            # A quotation longer than a line breaks only after 、 or 。 or at a blank.
            ("a long quotation, after a full stop",
             "点や * を含む行には「拡張子の指定が間違っています。[*.txt]ではなく[txt]と拡張子のみ入力して下さい。」と出ます。", 72,
             ["点や * を含む行には「拡張子の指定が間違っています。",
              "[*.txt]ではなく[txt]と拡張子のみ入力して下さい。」と出ます。"]),
            ("a long quotation, after full stops and before its opening bracket",
             "起動すると「C:\\Kanpyon\\Kanpyon.INI を読み込めません。初期設定で動作します。このファイルには書き込みません。」と出ます。", 50,
             ["起動すると", "「C:\\Kanpyon\\Kanpyon.INI を読み込めません。", "初期設定で動作します。",
              "このファイルには書き込みません。」と出ます。"]),
            ("a long quotation, at a blank and after a comma",
             "「前回 Windows が終了したとき … に書き込めなかった設定を、… に残しました。」", 40,
             ["「前回 Windows が終了したとき", "… に書き込めなかった設定を、", "… に残しました。」"]),
        ]
        for name, text, width, expected in cases:
            with self.subTest(name):
                self.assertEqual(guide_text.wrap(text, "", "", width=width), expected)

    def test_a_quotation_keeps_the_line_breaking_rules_around_it(self):
        # The full stop after a quotation does not begin a line: the quotation goes down with it.
        lines = guide_text.wrap("あいうえおかき「設定」。", "", "", width=18)
        self.assertEqual(lines, ["あいうえおかき", "「設定」。"])
        # Katakana words separated by a middle dot break between them, not inside.
        lines = guide_text.wrap("あいうえおメニュー・ツールバー", "", "", width=20)
        self.assertEqual(lines, ["あいうえおメニュー・", "ツールバー"])

    def test_a_quotation_longer_than_a_line_breaks_as_the_text_around_it(self):
        lines = guide_text.wrap("「" + "あ" * 30 + "」", "", "", width=20)
        self.assert_lines_fit(lines, 20)
        self.assertEqual("".join(lines), "「" + "あ" * 30 + "」")
        self.assertTrue(all(line[0] not in guide_text.NO_LINE_START for line in lines), lines)

    def test_the_guide_breaks_no_quotation_that_fits_a_line(self):
        guide = os.path.join(os.path.dirname(__file__), "..", "..", "docs", "ja", "README.md")
        with open(guide, encoding="utf-8") as source:
            lines = guide_text.convert(source.read())
        self.assert_lines_fit(lines, guide_text.WIDTH)
        text = "\n".join(line.strip() for line in lines)
        for start, end in quotation_spans(text):
            if "\n" in text[start:end]:
                whole = text[start:end].replace("\n", "")
                with self.subTest(whole):
                    self.assertGreater(guide_text.width_of(whole) + 2, guide_text.WIDTH,
                                       "a quotation that fits a line was broken")

    def test_the_guide_ends_its_lines_only_where_phrases_end(self):
        faults = []
        for text, width, lines in wrapped_blocks_of_the_guide():
            for before, after, blank, quotation in line_ends(text, lines):
                where = f"…{before[-12:]}／{after[:12]}…"
                if quotation is not None and guide_text.width_of(quotation) <= width:
                    faults.append(f"a quotation that fits a line broken: {where}")
                elif quotation is not None and not (blank or before[-1] in "、。"):
                    faults.append(f"a long quotation broken elsewhere than after 、 or 。 or at a blank: {where}")
                a, b = script(before[-1]), script(after[0])
                if a == "kanji" and b in ("kanji", "hiragana"):
                    faults.append(f"a kanji word broken: {where}")
                if before[-1].isdigit():
                    faults.append(f"a number parted from what follows it: {where}")
                if a == "latin" and after[0].isdigit():
                    faults.append(f"a word parted from its number: {where}")
                if a == b == "katakana":
                    faults.append(f"a katakana word broken: {where}")
                if a == b == "latin" and not blank:
                    faults.append(f"a Latin word broken: {where}")
                if blank and b == "hiragana" and quotation is None:
                    faults.append(f"a particle parted from its word: {where}")
        self.assertEqual(faults, [])

    def test_a_piece_longer_than_a_line_is_cut(self):
        lines = guide_text.wrap("x" * 25, "", "", width=10)
        self.assertEqual(lines, ["x" * 10, "x" * 10, "x" * 5])

    def test_list_items_hang_under_their_text(self):
        lines = guide_text.wrap("あ" * 12, "・", "  ", width=14)
        self.assertEqual(lines, ["・" + "あ" * 6, "  " + "あ" * 6])

    def test_a_table_too_wide_or_uneven_is_refused(self):
        for markdown in ["| " + "あ" * 40 + " | 意味 |\n|---|---|\n| a | b |",
                         "| キー | 意味 |\n|---|---|\n| a | b | c |"]:
            with self.subTest(markdown):
                with self.assertRaises(ValueError):
                    guide_text.convert(markdown)


class FileBytes(unittest.TestCase):
    def test_byte_order_mark_and_crlf_after_every_line(self):
        data = guide_text.notepad_bytes(["一", "", "two"])
        self.assertEqual(data, "\ufeff一\r\n\r\ntwo\r\n".encode("utf-8"))


if __name__ == "__main__":
    unittest.main()
