"""The syntax check of an editor's text, which keeps its last text that parsed.

Its answer must be the whole text's parse's after any edit: the reference
here is ast.parse of the whole text, over whole files of the standard library
and edits drawn with fixed seeds.
"""

import ast
import contextlib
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


def head_by_group(texts, source):
    """What a text begins with of kept groups, compared one at a time."""
    start, head = 0, 0
    for text in texts:
        end = start + len(text)
        if not source.startswith(text, start) or (not text.endswith("\n") and end != len(source)):
            break
        start, head = end, head + 1
    return head, start


def tail_by_group(texts, source, start, head):
    """What a text ends with of kept groups, compared one at a time."""
    stop, tail = len(source), len(texts)
    while tail > head:
        text = texts[tail - 1]
        begin = stop - len(text)
        if begin < start or not source.endswith(text, begin, stop) or (begin > 0 and source[begin - 1] != "\n"):
            break
        stop, tail = begin, tail - 1
    return stop, tail


class KeptEndsTest(unittest.TestCase):
    """The kept groups a new text begins and ends with, found comparing runs
    of them joined: the same as comparing them one at a time."""

    def test_runs_compared_joined_find_what_groups_compared_alone_find(self):
        rnd = random.Random(69)
        pieces = ["x = 1\n", "def f():\n    pass\n", "\n", "", "y", "z = (\n", "# note\n", ")\n"]
        run = TolvaneEditorParser.HEAD_RUN_GROUPS
        for case in range(300):
            texts = [rnd.choice(pieces) for _ in range(rnd.choice((3, run - 1, run + 1, 3 * run)))]
            source = "".join(texts)
            for _ in range(rnd.randrange(3)):
                at = rnd.randrange(len(source) + 1)
                source = source[:at] + rnd.choice(pieces + ["q"]) + source[at + rnd.randrange(3):]
            with self.subTest(case=case):
                head, start = TolvaneEditorParser._unchanged_head(texts, source)  # pylint: disable=protected-access
                self.assertEqual((head, start), head_by_group(texts, source))
                for low in {head, rnd.randrange(head + 1)}:
                    at = sum(map(len, texts[:low]))
                    self.assertEqual(TolvaneEditorParser._unchanged_tail(texts, source, at, low),  # pylint: disable=protected-access
                                     tail_by_group(texts, source, at, low))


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


@contextlib.contextmanager
def recorded_parses():
    """While it lasts, the list gets the length of each text ast.parse parses,
    empty lines before it too, which cost as much as any."""
    real_parse = ast.parse
    parsed = []

    def recording_parse(source, *args, **kwargs):
        parsed.append(len(source))
        return real_parse(source, *args, **kwargs)

    with mock.patch("ast.parse", recording_parse):
        yield parsed


def sliced_check(text, document, limit, calls=None):
    """The answer of the check in slices of text, its calls driven until it
    answers; calls gets, per call, the lengths of the texts parsed."""
    calls = [] if calls is None else calls
    with recorded_parses() as parsed:
        answer = TolvaneEditorParser.syntax_check(text, document, limit)
    calls.append(parsed)
    return answer if answer is not None else sliced_check_steps(document, calls)


def sliced_check_steps(document, calls):
    """The answer of the check under way, its steps driven until it answers;
    calls gets, per step, the lengths of the texts parsed."""
    while True:
        with recorded_parses() as parsed:
            answer = TolvaneEditorParser.syntax_check_step(document)
        calls.append(parsed)
        if answer is not None:
            return answer


def longest_body_statement(text):
    """The longest top-level statement of text that is no class or function,
    or statement of the body of one."""
    longest = 0
    for node in ast.parse(text).body:
        inner = node.body if isinstance(node, (ast.ClassDef, ast.FunctionDef)) else [node]
        for statement in inner:
            segment = ast.get_source_segment(text, statement, padded=True) or ""
            longest = max(longest, len(segment))
    return longest


def longest_group(text):
    lines = text.split("\n")
    starts = [min([node.lineno] + [d.lineno for d in getattr(node, "decorator_list", ())])
              for node in ast.parse(text).body] + [len(lines) + 1]
    return max(sum(len(line) + 1 for line in lines[first - 1:last - 1])
               for first, last in zip(starts, starts[1:]))


class SlicedSyntaxCheckTest(unittest.TestCase):
    def tearDown(self):
        for document in list(TolvaneEditorParser._checked_documents):  # pylint: disable=protected-access
            TolvaneEditorParser.release_syntax_check(document)
        for document in list(TolvaneEditorParser._syntax_checks):  # pylint: disable=protected-access
            TolvaneEditorParser.release_syntax_check(document)
        TolvaneEditorParser._check_parts.clear()  # pylint: disable=protected-access

    def test_random_edits_in_random_slices_answer_as_the_whole_parse(self):
        for seed in range(4):
            rnd = random.Random(100 + seed)
            base = library_text(rnd.randrange(len(LIBRARY) - 3), 3)
            text = base
            for step in range(120):
                if step:
                    text = random_edit(rnd, text, base)
                # Now and then nothing is kept: the first check's road.
                if rnd.random() < 0.25:
                    TolvaneEditorParser.release_syntax_check(seed)
                limit = rnd.choice([20, 150, 1000, 6000, 40000])
                self.assertEqual(sliced_check(text, seed, limit), whole_parse(text),
                                 f"seed {seed}, step {step}, slice {limit}")

    def test_errors_far_from_where_a_slice_ends(self):
        base = library_text(LIBRARY.index("/usr/lib/python3.11/bz2.py"), 4)
        lines = base.split("\n")
        middle = next(n for n in range(len(lines) // 2, len(lines)) if lines[n].startswith("def "))

        def inserted(line, snippet):
            return "\n".join(lines[:line] + [snippet + lines[line]] + lines[line + 1:])

        texts = [
            ("an error near the top, a string left open at the end",
             inserted(5, "x = = 1\n") + "s = 'abc\n"),
            ("an error near the top, a bracket left open at the end",
             inserted(5, "x = = 1\n") + "f(\n"),
            ("a bracket opened near the top, never closed", inserted(5, "f(\n")),
            ("a bracket opened before an error further down",
             "\n".join(lines[:5] + ["v = (", "x = = 1"] + lines[5:])),
            ("a triple quote opened near the top, closed further down",
             "\n".join(lines[:5] + ['s = """'] + lines[5:middle] + ['"""'] + lines[middle:])),
            ("a triple quote opened near the top, never closed", inserted(5, 'r"""\n')),
            ("an error near the top, a triple quote opened before the docstrings below",
             "\n".join(lines[:5] + ["x = = 1"] + lines[5:middle] + ['s = """'] + lines[middle:])),
            ("an escaped triple quote inside a string",
             "\n".join(lines[:5] + ['s = """a\\"""', '"""'] + lines[5:])),
            ("a backslash line at column 0 in a block",
             "\n".join(lines[:middle + 2] + ["\\"] + lines[middle + 2:]) + "s = 'a\n"),
            ("an error, then a bad dedent, then a string left open",
             inserted(5, "x = = 1\n") + "if x:\n        a = 1\n    b = 2\ns = 'a\n"),
            ("an error, then a surrogate", inserted(5, "x = = 1\n") + "s = '\ud800'\n"),
            ("an unexpected indent, then a surrogate",
             inserted(5, "    x = 1\n") + "s = '\ud800'\n"),
            ("carriage returns", base.replace("\n", "\r\n")),
            ("carriage returns and an error", inserted(middle, "x = = 1\r")),
            ("a NUL", inserted(middle, "\0")),
            ("an error at the last line", base + "x = = 1\n"),
            # Messages that name a line.
            ("a block without its body at the last line", base + "def f():\n"),
            ("a bracket closed by another, further down", inserted(middle, "v = (1,\n  2]\n")),
            ("a string left open, further down", inserted(middle, "s = 'abc\n")),
            ("a block without its body, further down", inserted(middle, "if x:\n")),
        ]
        for limit in (30, 500, 5000):
            for what, text in texts:
                with self.subTest(what, limit=limit):
                    TolvaneEditorParser.release_syntax_check("far")
                    self.assertEqual(sliced_check(text, "far", limit), whole_parse(text))
                    # The same again after the base was kept.
                    self.assertEqual(sliced_check(base, "far", limit), [])
                    self.assertEqual(sliced_check(text, "far", limit), whole_parse(text))

    def test_no_call_parses_more_than_a_slice_and_a_group(self):
        base = library_text(0, 30)
        limit = 16384
        bound = 2 * (limit + longest_group(base))
        lines = base.split("\n")
        cases = [
            ("the first check of a text that parses", None, base),
            ("an error near the top, the tokens after it read", None, "x = = 1\n" + base),
            ("an edit at the end while an error stays at the top", "x = = 1\n" + base,
             "x = = 1\n" + base + "y = 2\n"),
            ("a bracket opened in the middle of the kept text", base,
             "\n".join(lines[:len(lines) // 2] + ["f("] + lines[len(lines) // 2:])),
            # More lines before the error than the bound: it is not parsed
            # after as many empty lines.
            ("an error at the end of a text of many short lines", base + "x = 1\n" * bound,
             base + "x = 1\n" * bound + "def f():\n"),
        ]
        for what, before, text in cases:
            with self.subTest(what):
                TolvaneEditorParser.release_syntax_check("bound")
                if before is not None:
                    sliced_check(before, "bound", limit)
                calls = []
                self.assertEqual(sliced_check(text, "bound", limit, calls), whole_parse(text))
                self.assertLessEqual(max(sum(call) for call in calls), bound)
        self.assertGreater(len(calls), 1)

    def test_a_new_text_goes_on_from_what_the_check_parsed(self):
        base = library_text(0, 20)
        limit = 8192
        # Typed at the top, nothing parsed is of use: the check starts again.
        for what, edit, reused in [
            ("typed at the end", lambda text: text + "x = (\n", True),
            ("an error typed at the end", lambda text: text + "x = = 1\n", True),
            ("typed at the top", lambda text: "x = (\n" + text, False),
        ]:
            with self.subTest(what):
                TolvaneEditorParser.release_syntax_check("new")
                self.assertIsNone(TolvaneEditorParser.syntax_check(base, "new", limit))
                for _ in range(10):
                    self.assertIsNone(TolvaneEditorParser.syntax_check_step("new"))
                text = edit(base)
                calls = []
                self.assertEqual(sliced_check(text, "new", limit, calls), whole_parse(text))
                if reused:
                    self.assertLessEqual(sum(sum(call) for call in calls), len(text) - 4 * limit)

    def test_a_long_class_or_function_is_parsed_in_pieces(self):
        path = "/usr/lib/python3.11/_pydecimal.py"
        with open(path, encoding="utf-8") as handle:
            base = handle.read()
        lines = base.split("\n")
        decimal = next(n for n, line in enumerate(lines) if line.startswith("class Decimal("))
        method = next(n for n in range(decimal + 400, len(lines)) if lines[n].startswith("    def "))

        def inserted(line, snippet):
            return "\n".join(lines[:line] + [snippet] + lines[line:])

        limit = 4096
        # What one call may parse: a slice and the body statement it ends in,
        # twice where a run that fails at its end is parsed again longer.
        bound = 2 * (limit + longest_body_statement(base))
        whole_class = next(node for node in ast.parse(base).body if getattr(node, "name", "") == "Decimal")
        self.assertLess(bound, len(ast.get_source_segment(base, whole_class)))
        for what, text in [
            ("the file", base),
            ("an error deep in the class", inserted(method + 1, "        x = = 1")),
            ("a string left open in the class", inserted(method + 1, "        s = '''")),
            ("a bracket left open in the class", inserted(method + 1, "        f(")),
            ("a clause at the first column after a method", inserted(method, "else:\n    pass")),
            ("a method's lines at the first column inside brackets", inserted(method, "    x = f(\n)")),
            ("a bad dedent in the class", inserted(method, "  y = 2")),
        ]:
            with self.subTest(what):
                TolvaneEditorParser.release_syntax_check("pieces")
                calls = []
                self.assertEqual(sliced_check(text, "pieces", limit, calls), whole_parse(text))
                if what == "the file":
                    self.assertLessEqual(max(sum(call) for call in calls), bound)

    def test_a_long_text_is_compared_with_the_kept_groups_at_the_first_step(self):
        base = library_text(0, 20)
        limit = 8192
        for what, text, answers_at_once in [
            ("a long text", base + "x = 1\n", False),
            ("a long text with an error", base + "x = = 1\n", False),
            ("a short text", base[:limit] + "x = 1\n", True),
        ]:
            with self.subTest(what):
                TolvaneEditorParser.release_syntax_check("later")
                self.assertEqual(sliced_check(text[:-6], "later", limit), whole_parse(text[:-6]))
                real_head = TolvaneEditorParser._unchanged_head  # pylint: disable=protected-access
                compared = []

                def counted_head(*args):
                    compared.append(1)
                    return real_head(*args)

                with mock.patch.object(TolvaneEditorParser, "_unchanged_head", counted_head):
                    first = TolvaneEditorParser.syntax_check(text, "later", limit)
                    self.assertEqual(bool(compared), answers_at_once)
                    self.assertEqual(first is not None, answers_at_once)
                    calls = []
                    answer = first if answers_at_once else sliced_check_steps("later", calls)
                self.assertEqual(answer, whole_parse(text))
                if not answers_at_once:
                    # The step that compares parses nothing; the next parses
                    # only the group typed.
                    self.assertEqual(calls[0], [])
                    self.assertLessEqual(sum(sum(call) for call in calls), limit)

    def test_a_text_in_parts_answers_as_the_whole_parse(self):
        base = library_text(LIBRARY.index("/usr/lib/python3.11/bz2.py"), 4)
        middle = len(base) // 2
        for what, text in [
            ("parses", base),
            ("an error in the first part", "x = = 1\n" + base),
            ("an error in the last part", base + "y = (\n"),
            ("a string opened in one part and closed in the next", base[:middle] + " + base[middle:] + \n"),
        ]:
            with self.subTest(what):
                for count in (2, 3, 7):
                    TolvaneEditorParser.release_syntax_check("parts")
                    size = len(text) // count + 1
                    pieces = [text[at:at + size] for at in range(0, len(text), size)]
                    for index, piece in enumerate(pieces[:-1]):
                        self.assertIsNone(TolvaneEditorParser.syntax_check(piece, "parts", 4000, index == 0, False))
                    answer = TolvaneEditorParser.syntax_check(pieces[-1], "parts", 4000, False, True)
                    if answer is None:
                        answer = sliced_check_steps("parts", [])
                    self.assertEqual(answer, whole_parse(text), count)
                    self.assertNotIn("parts", TolvaneEditorParser._check_parts)  # pylint: disable=protected-access

    def test_a_last_part_without_its_first_is_lost(self):
        text = library_text(0, 3)
        half = len(text) // 2
        ends = [
            ("never begun", lambda: None),
            ("released", lambda: (TolvaneEditorParser.syntax_check(text[:half], "torn", 4000, True, False),
                                  TolvaneEditorParser.release_syntax_check("torn"))),
        ]
        for what, before in ends:
            with self.subTest(what):
                TolvaneEditorParser.release_syntax_check("torn")
                before()
                self.assertIsNone(TolvaneEditorParser.syntax_check(text[half:-10], "torn", 4000, False, False))
                self.assertEqual(TolvaneEditorParser.syntax_check(text[-10:], "torn", 4000, False, True), ["lost"])
        # A first part begins the text again, whatever came before it.
        TolvaneEditorParser.syntax_check("x = = 1\n", "torn", 4000, True, False)
        TolvaneEditorParser.syntax_check(text[:half], "torn", 4000, True, False)
        answer = TolvaneEditorParser.syntax_check(text[half:], "torn", 4000, False, True)
        self.assertEqual(answer if answer is not None else sliced_check_steps("torn", []), whole_parse(text))

    def test_release_ends_the_check_under_way(self):
        text = library_text(0, 10)
        self.assertIsNone(TolvaneEditorParser.syntax_check(text, "ended", 1000))
        self.assertEqual(TolvaneEditorParser.release_syntax_check("ended"), [])
        self.assertEqual(TolvaneEditorParser.syntax_check_step("ended"), ["lost"])
        self.assertNotIn("ended", TolvaneEditorParser._syntax_checks)  # pylint: disable=protected-access


if __name__ == "__main__":
    unittest.main()
