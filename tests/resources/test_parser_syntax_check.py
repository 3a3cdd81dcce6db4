"""The syntax check of an editor's text, which keeps its last text that parsed.

Its answer must be the whole text's parse's after any edit: the reference
here is ast.parse of the whole text, over whole files of the standard library
and edits drawn with fixed seeds.
"""

import ast
import glob
import random
import unittest
from unittest import mock

from tolvane_editor_parser import TolvaneEditorParser

LIBRARY = sorted(glob.glob("/usr/lib/python3.11/*.py"))

# What edits put in: brackets, quotes and continuations left open, blocks
# without a body or with a body that joins the statement above, bad
# indentation, characters Python refuses.
SNIPPETS = ["(", ")", "[", "]", "{", "}", "'''", '"""', "'", '"', "\\", ":", "@dec\n",
            "def f(", "else:\n", "    ", "\t", "x = = 1\n", "from __future__ import annotations\n",
            "if x:\n", "print(", "\n", "class C:\n", "return\n", "1 = 2\n", "a b\n", "lambda", "#",
            "f'{", "async ", "await x\n", "elif y:\n", "except:\n", "    pass\n", "\0", "\ud800",
            "x <> y\n", ",", "=", "import\n", "from __future__ import barry_as_FLUFL\n"]


def whole_parse(text):
    """The answer for text as one ast.parse gives it."""
    try:
        ast.parse(text)
    except SyntaxError as error:
        return [str(error).split(" (", maxsplit=1)[0], str(error.lineno or 1)]
    except Exception:  # pylint: disable=broad-except
        return []
    return []


def library_text(first, count):
    texts = []
    for path in LIBRARY[first:first + count]:
        with open(path, encoding="utf-8") as handle:
            texts.append(handle.read())
    return "".join(texts)


def random_edit(rnd, text, base):
    """text after one edit: an insertion, a deletion, a line removed or the base again."""
    choice = rnd.random()
    if choice < 0.15:
        return base
    lines = text.split("\n")
    if choice < 0.6:
        line = rnd.randrange(len(lines))
        column = 0 if rnd.random() < 0.5 else rnd.randrange(len(lines[line]) + 1)
        position = sum(len(before) + 1 for before in lines[:line]) + column
        return text[:position] + rnd.choice(SNIPPETS) + text[position:]
    if choice < 0.85:
        position = rnd.randrange(len(text) + 1)
        return text[:position] + text[position + rnd.randrange(1, 40):]
    del lines[rnd.randrange(len(lines))]
    return "\n".join(lines)


class KeptSyntaxCheckTest(unittest.TestCase):
    def tearDown(self):
        for document in list(TolvaneEditorParser._checked_documents):  # pylint: disable=protected-access
            TolvaneEditorParser.release_syntax_check(document)

    def assert_as_whole(self, document, text, what):
        self.assertEqual(TolvaneEditorParser.syntax_check(text, document), whole_parse(text), what)

    def test_random_edits_answer_as_the_whole_parse(self):
        for seed in range(4):
            rnd = random.Random(seed)
            base = library_text(rnd.randrange(len(LIBRARY) - 3), 3)
            text = base
            self.assert_as_whole(seed, text, "first")
            for step in range(150):
                text = random_edit(rnd, text, base)
                self.assert_as_whole(seed, text, f"seed {seed}, step {step}")

    def test_errors_made_and_unmade_far_from_the_edit(self):
        base = library_text(LIBRARY.index("/usr/lib/python3.11/bz2.py"), 3)
        lines = base.split("\n")
        middle = next(n for n in range(len(lines) // 2, len(lines)) if lines[n].startswith("def "))

        def inserted(line, snippet, text=None):
            parts = (text or base).split("\n")
            parts[line] = snippet + parts[line]
            return "\n".join(parts)

        # Each row goes on from the text the row before left.
        steps = [
            ("an error near the top", lambda text: inserted(5, "x = = 1\n", text)),
            ("typing at the end", lambda text: text + "y = 2\n"),
            ("more at the end", lambda text: text + "z = y +\n"),
            ("the end mended", lambda text: text[:-len("z = y +\n")]),
            ("the top mended", lambda text: text.replace("x = = 1\n", "", 1)),
            ("a bracket opened in the middle", lambda text: inserted(middle, "value = (", text)),
            ("a decorator before a def", lambda text: inserted(middle, "@decorator\n")),
            ("a def line gone: its body joins the def above",
             lambda text: "\n".join(base.split("\n")[:middle] + base.split("\n")[middle + 1:])),
            ("a triple quote opened", lambda text: inserted(middle, '"""\n')),
            ("an else at column 0 after an if", lambda text: inserted(middle, "if x:\n    pass\nelse:\n")),
            ("a tab among spaces", lambda text: inserted(middle + 1, "\t")),
            ("a NUL far above", lambda text: inserted(3, "\0")),
            ("the base again", lambda text: base),
        ]
        text = base
        self.assert_as_whole("far", text, "base")
        for what, edit in steps:
            text = edit(text)
            self.assert_as_whole("far", text, what)

    def test_an_edit_parses_only_near_it(self):
        base = library_text(0, 40)
        self.assertEqual(TolvaneEditorParser.syntax_check(base, "near"), [])
        real_parse = ast.parse
        parsed = []

        def recording_parse(source, *args, **kwargs):
            parsed.append(len(source.lstrip("\n")))
            return real_parse(source, *args, **kwargs)

        # A top-level def from the middle on whose line is found once.
        lines = base.split("\n")
        middle = next(lines[node.lineno - 1] for node in ast.parse(base).body
                      if isinstance(node, ast.FunctionDef) and not node.decorator_list
                      and node.lineno > len(lines) // 2 and lines.count(lines[node.lineno - 1]) == 1)

        def before_middle_def(text, line):
            lines = text.split("\n")
            line_index = lines.index(middle)
            return "\n".join(lines[:line_index] + [line] + lines[line_index:])

        # As typed: each edit goes on from the text before.
        edits = [
            ("at the end", lambda text: text + "alpha = 1\n"),
            ("an unfinished line at the end", lambda text: text + "beta =\n"),
            ("that line finished", lambda text: text[:-1] + " 2\n"),
            ("in the middle", lambda text: before_middle_def(text, "gamma = 3")),
            ("an unfinished line in the middle",
             lambda text: before_middle_def(text, "delta = gamma +")),
            ("a bracket left open in the middle", lambda text: before_middle_def(text, "epsilon = (1,")),
            ("the middle mended",
             lambda text: text.replace("delta = gamma +\n", "").replace("epsilon = (1,\n", "")),
            ("near the top", lambda text: "zeta = 4\n" + text),
            ("an unfinished line near the top", lambda text: "eta = (1 +\n" + text),
        ]
        text = base
        with mock.patch("ast.parse", recording_parse):
            for what, edit in edits:
                with self.subTest(what):
                    text = edit(text)
                    parsed.clear()
                    with mock.patch("ast.parse", real_parse):
                        expected = whole_parse(text)
                    self.assertEqual(TolvaneEditorParser.syntax_check(text, "near"), expected)
                    self.assertLess(max(parsed, default=0), len(base) // 20)

    def test_texts_only_the_whole_parse_judges(self):
        base = library_text(LIBRARY.index("/usr/lib/python3.11/bz2.py"), 2)
        texts = [
            base.replace("\n", "\r\n"),
            base + "x = 'a\0b'\n",
            "x = (\n" + base + "s = '\ud800'\n",
            "from __future__ import barry_as_FLUFL\n" + base + "x = 1 <> 2\n",
        ]
        for text in texts:
            with self.subTest(text=text[:40]):
                self.assert_as_whole("whole", base, "base")
                self.assert_as_whole("whole", text, "judged whole")
                self.assert_as_whole("whole", base, "base after")

    def test_release_drops_the_kept_text(self):
        self.assertEqual(TolvaneEditorParser.syntax_check("x = 1\n", "gone"), [])
        self.assertIn("gone", TolvaneEditorParser._checked_documents)  # pylint: disable=protected-access
        self.assertEqual(TolvaneEditorParser.release_syntax_check("gone"), [])
        self.assertNotIn("gone", TolvaneEditorParser._checked_documents)  # pylint: disable=protected-access


if __name__ == "__main__":
    unittest.main()
