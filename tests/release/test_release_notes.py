"""The release's version and date as the user reads them: the guide's first lines, its 更新履歴
and CHANGES.md all name the version CMakeLists.txt builds, the two histories the same releases
on the same days, and the guide the file version Explorer shows."""
import os
import re
import unittest

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")


def read(*parts):
    with open(os.path.join(ROOT, *parts), encoding="utf-8") as source:
        return source.read()


def built_version():
    return re.search(r"^project\(Kanpyon VERSION (\S+)", read("CMakeLists.txt"), re.M).group(1)


def japanese_date(text):
    year, month, day = re.fullmatch(r"(\d{4}) 年 (\d{1,2}) 月 (\d{1,2}) 日", text).groups()
    return f"{year}-{int(month):02d}-{int(day):02d}"


def english_releases():
    return re.findall(r"^## (\S+) \((\d{4}-\d{2}-\d{2})\)$", read("CHANGES.md"), re.M)


def guide_releases():
    guide = read("docs", "ja", "README.md")
    history = re.search(r"^## 更新履歴$(.*?)(?=^## )", guide, re.M | re.S).group(1)
    return [(version, japanese_date(date))
            for version, date in re.findall(r"^### (\S+)（([^）]+)）$", history, re.M)]


class ReleaseNotes(unittest.TestCase):
    def test_the_guide_opens_with_the_built_version_and_its_date(self):
        lines = read("docs", "ja", "README.md").splitlines()
        match = re.fullmatch(r"バージョン (\S+)（([^）]+)）", lines[2])
        self.assertIsNotNone(match, f"the guide's third line is {lines[2]!r}")
        self.assertEqual(match.group(1), built_version())
        self.assertEqual((match.group(1), japanese_date(match.group(2))), english_releases()[0])

    def test_the_guide_names_the_file_version_as_explorer_shows_it(self):
        # Explorer's 「ファイル バージョン」 is the version resource's four numbers.
        guide = read("docs", "ja", "README.md")
        explorer = re.findall(r"「ファイル バージョン」に (\S+) と表示", guide)
        self.assertEqual(explorer, [built_version() + ".0"])

    def test_changes_and_the_guide_list_the_same_releases(self):
        self.assertEqual(english_releases()[0][0], built_version())
        self.assertEqual(guide_releases(), english_releases())


if __name__ == "__main__":
    unittest.main()
