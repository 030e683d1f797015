"""The user guide's Markdown turned into Notepad text: blocks, inline marks, Japanese line
breaking and the bytes of the file."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "release"))
import guide_text  # noqa: E402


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
        # The ten-column line would end before "。"; the character before it goes down too.
        lines = guide_text.wrap("あいうえお。かきくけこ", "", "", width=10)
        self.assertEqual(lines, ["あいうえ", "お。かきく", "けこ"])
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
