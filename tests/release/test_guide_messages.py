"""Every message the program can show in a box is explained in the guide's 困ったとき, word for
word as the box shows it: the texts of ui/Texts.h that are sentences, and every text the
program's sources throw or put in a box."""
import os
import re
import unittest

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
SOURCES = ("app", "settings", "tray", "shell", "ui", "platform")
# A call that shows its text in a box: an exception (the default handler shows it), an error
# box, a question.
BOX_CALL = re.compile(r"\b(throw\s+\w+|ShowErrorBox|AskYesNo|ShowDialogError)\s*\(")
SENTENCE = re.compile(r"ます|ません|下さい|ください|[。？]$")


def read(*parts):
    with open(os.path.join(ROOT, *parts), encoding="utf-8") as source:
        return source.read()


def c_string(literals):
    """The bytes of adjacent C string literals, escapes decoded."""
    data = bytearray()
    for literal in re.findall(r'"((?:[^"\\]|\\.)*)"', literals):
        position = 0
        while position < len(literal):
            if literal[position] != "\\":
                data += literal[position].encode("ascii")
                position += 1
                continue
            escape = literal[position + 1]
            if escape == "x":
                digits = re.match(r"[0-9A-Fa-f]+", literal[position + 2:]).group(0)
                data.append(int(digits, 16))
                position += 2 + len(digits)
            else:
                data += {"r": b"\r", "n": b"\n", "t": b"\t", "\\": b"\\", '"': b'"'}[escape]
                position += 2
    return bytes(data)


def texts():
    """Name: text of every entry of the program's table of texts."""
    table = re.findall(r"inline constexpr char (\w+)\[\] = ((?:\"(?:[^\"\\]|\\.)*\"\s*)+);", read("ui", "Texts.h"))
    return {name: c_string(literals).decode("cp932") for name, literals in table}


def program_sources():
    for folder in SOURCES:
        for directory, _, files in os.walk(os.path.join(ROOT, folder)):
            if os.path.basename(directory) == "testing":
                continue
            for name in files:
                if name.endswith((".cpp", ".h")):
                    with open(os.path.join(directory, name), encoding="utf-8") as source:
                        yield source.read()


def named_texts():
    """The names of ui/Texts.h the sources use, and those they show in a box."""
    used, boxed = set(), set()
    for source in program_sources():
        used.update(re.findall(r"\btext::(\w+)", source))
        for statement in source.split(";"):
            if BOX_CALL.search(statement):
                boxed.update(re.findall(r"\btext::(\w+)", statement))
    return used, boxed


def troubleshooting():
    """The guide's 困ったとき as the text shows it."""
    guide = read("docs", "ja", "README.md")
    chapter = re.search(r"^## 困ったとき$(.*?)(?=^## )", guide, re.M | re.S)
    return chapter.group(1).replace("`", "") if chapter else ""


class GuideMessages(unittest.TestCase):
    def test_the_texts_table_holds_every_text_the_program_names(self):
        table = texts()
        used, _ = named_texts()
        self.assertEqual(sorted(used - table.keys()), [], "texts the sources name that this test did not read")

    def test_every_message_is_explained_in_troubleshooting(self):
        table = texts()
        _, boxed = named_texts()
        messages = {name for name, text in table.items() if SENTENCE.search(text)} | boxed
        chapter = troubleshooting()
        missing = []
        for name in sorted(messages):
            for line in table[name].split("\r\n"):
                shown = line.replace("%s", "…")
                if shown not in chapter:
                    missing.append(f"{name}: {shown}")
        self.assertEqual(missing, [], "messages 困ったとき does not quote as the box shows them")


if __name__ == "__main__":
    unittest.main()
