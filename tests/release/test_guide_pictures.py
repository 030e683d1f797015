"""The pictures the README and the user guide show are the ones tools/guide-pictures takes from
the real program: each has its scenario there, and the script takes none that neither shows."""
import os
import re
import unittest

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")


def read(*parts):
    with open(os.path.join(ROOT, *parts), encoding="utf-8") as source:
        return source.read()


def shown_pictures():
    """The pictures of docs/ that the two guides show, by name."""
    shown = set()
    for guide, prefix in (("README.md", "docs/"), (os.path.join("docs", "ja", "README.md"), "../")):
        for target in re.findall(r"!\[[^\]]*\]\(([^)]+)\)", read(guide)):
            if not target.startswith(prefix) or not target.endswith(".png"):
                raise AssertionError(f"{guide} shows {target}, which is no picture of docs/")
            shown.add(target[len(prefix):-len(".png")])
    return shown


def taken_pictures():
    """Picture: scenario, from the script's table."""
    table = re.search(r"declare -A scenario_of=\((.*?)\n\)", read("tools", "guide-pictures"), re.S).group(1)
    return dict(re.findall(r"\[([\w-]+)\]=([\w-]+)", table))


class GuidePictures(unittest.TestCase):
    def test_every_picture_shown_is_one_the_script_takes(self):
        # The script itself stops when a scenario does not make the picture it names.
        taken = taken_pictures()
        self.assertEqual(sorted(shown_pictures()), sorted(taken))
        for picture, scenario in taken.items():
            with self.subTest(picture):
                self.assertTrue(os.path.isfile(os.path.join(ROOT, "docs", picture + ".png")))
                self.assertTrue(os.path.isfile(os.path.join(ROOT, "tests", "e2e", scenario + ".sh")))


if __name__ == "__main__":
    unittest.main()
