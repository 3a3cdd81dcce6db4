"""complete() told of its text's unchanged start, and handed over only what
follows it: the same names as a text compared whole."""
import ast
import os
import sys
import unittest
from unittest import mock

from tolvane_editor_parser import TolvaneEditorParser
# Its test classes stay out of this module's names, so they run once.
import test_parser_completion as completion

MARKER = completion.MARKER


class HandedTextCase(unittest.TestCase):
    """complete() told how many characters its text begins with alike the
    editor's last one: the groups inside them are not compared, and all
    else is as when the whole text is compared."""

    LIBRARY = completion.ParseAheadTest.LIBRARY
    FILES = completion.ParseAheadTest.FILES
    # Lines typed, and keys typed on them: a string, a bracket or a block
    # opened far from the cursor and closed again, and what no group split
    # can judge.
    LINES = ["x = 1", "value = (", ")", '"""', "@decorator", "else:", "if True:", "    pass",
             "def broken(:", "    result = step", "", "# note", "class Open(object):",
             "from __future__ import annotations", "a = 1\r", "b = '\0'"]
    KEYS = ["x", "(", ")", ", y", ":", " = 2", "."]
    OBJECTS = [None, "self", "os", "self.parser"]

    @classmethod
    def setUpClass(cls):
        completion.ParseAheadTest.setUpClass()
        cls.TEXT = completion.ParseAheadTest.TEXT

    def setUp(self):
        TolvaneEditorParser._documents.clear()
        self.addCleanup(TolvaneEditorParser._documents.clear)
        self.hinted = 0
        self.whole = None
        self.from_tail = 0

    def check_kept_ends(self):
        """Has every comparison told of an unchanged start checked."""
        original = TolvaneEditorParser.__dict__["_kept_ends"].__func__

        def checked(old_groups, source, handed=None):
            """What the kept ends come to with handed, checked against the
            comparison of every group, made on copies of the same groups, in
            the whole text where the request was handed over from its
            unchanged start on."""
            if handed is None:
                return original(old_groups, source)
            self.hinted += 1
            copies = [TolvaneEditorParser.StatementGroup(group.text, group.statements, group.own)
                      for group in old_groups]
            origin = handed.origin
            if origin:
                self.assertEqual(source, self.whole[origin:])
            head, start, stop, tail = original(copies, self.whole if origin else source)
            expected = (head, start - origin, stop - origin, tail)
            self.assertEqual(original(old_groups, source, handed), expected)
            self.assertEqual([group.text for group in old_groups], [group.text for group in copies])
            return expected
        patcher = mock.patch.object(TolvaneEditorParser, "_kept_ends", staticmethod(checked))
        patcher.start()
        self.addCleanup(patcher.stop)

    @staticmethod
    def request(lines, at):
        """The text with the marker on a line of its own before line at,
        indented as that line, as the completer rewrites a line typed there."""
        line = lines[at] if at < len(lines) else ""
        indent = line[:len(line) - len(line.lstrip())]
        return "\n".join(lines[:at] + [indent + MARKER + " = None"] + lines[at:]) + "\n"

    def complete(self, text, obj, serial, base, unchanged, limit=None, keywords=False, tail=False, document=1):
        """complete() as the editor asks it: with tail, only what follows the
        unchanged start is handed over, and the whole text where the module
        asks for it."""
        self.whole = text
        if tail and base is not None and unchanged:
            names = TolvaneEditorParser.complete(document, text[unchanged:], obj, keywords, False, False, limit,
                                                 serial, base, unchanged, unchanged)
            if names != [TolvaneEditorParser.WHOLE_TEXT_ASKED]:
                self.from_tail += 1
                return names
        return TolvaneEditorParser.complete(document, text, obj, keywords, False, False, limit, serial, base,
                                            unchanged)

    @staticmethod
    def alike(text, last):
        """How many characters text begins with alike last."""
        return len(os.path.commonprefix([text, last])) if last is not None else 0

    def ahead(self, document, text):
        TolvaneEditorParser.prepare(document, text)
        while TolvaneEditorParser.prepare_step(document):
            pass

    @staticmethod
    def ahead_in_parts(document, text, serial, steps=None):
        """Hands text over in three parts, the last one numbered serial, as
        the editor does, and runs so many steps of its parse (all when None)."""
        cuts = [0, len(text) // 3, 2 * len(text) // 3, len(text)]
        for index in range(3):
            TolvaneEditorParser.prepare(document, text[cuts[index]:cuts[index + 1]], index == 0, index == 2,
                                        serial if index == 2 else None)
        count = 0
        while (steps is None or count < steps) and TolvaneEditorParser.prepare_step(document):
            count += 1

    @staticmethod
    def compared_in(call, where=None):
        """What call returns, and how many times it compared a kept group's
        text with the text (str.startswith), in the function named where
        if one is named."""
        compared = [0]

        def count(frame, event, argument):
            if (event == "c_call" and getattr(argument, "__name__", "") == "startswith"
                    and where in (None, frame.f_code.co_name)):
                compared[0] += 1
        sys.setprofile(count)
        try:
            result = call()
        finally:
            sys.setprofile(None)
        return result, compared[0]

    @staticmethod
    def parses(text):
        try:
            ast.parse(text)
        except (SyntaxError, ValueError):
            return False
        return True

    def assert_compared_whole_then_told(self, after, base, last):
        """A request of after (number 3) naming base, whose text was last, is
        compared whole and offers the names of a whole parse; the one after
        it is told of its unchanged start again."""
        self.hinted = 0
        names = TolvaneEditorParser.complete(1, after, "os", False, False, False, None, 3, base,
                                             self.alike(after, last))
        self.assertEqual(names, TolvaneEditorParser().parse_source(after, "os"))
        self.assertEqual(self.hinted, 0)
        TolvaneEditorParser.complete(1, after + "y = 2\n", "os", False, False, False, None, 4, 3, len(after))
        self.assertGreater(self.hinted, 0)



class HandedTextTest(HandedTextCase):
    """The cases where the module can and cannot take an unchanged start."""

    def test_what_the_module_no_longer_keeps_is_compared_whole(self):
        lines = self.TEXT.split("\n")
        text = self.request(lines, len(lines) - 3)
        after = self.request(lines[:-3] + ["x = 1"] + lines[-3:], len(lines) - 2)
        cases = [
            ("another text between", lambda: TolvaneEditorParser.complete(1, "import os\n", None), 1),
            ("a request of another serial", None, 7),
            ("the document released", lambda: TolvaneEditorParser.release(1), 1),
            ("dropped as the oldest", lambda: [TolvaneEditorParser.complete(100 + document, "x = 1\n")
                                               for document in range(TolvaneEditorParser.MAX_DOCUMENTS)],
             1),
            ("a parse ahead", lambda: self.ahead(1, text), 1),
            ("a text that does not parse", lambda: TolvaneEditorParser.complete(
                1, text + "def broken(:\n", None, False, False, False, None, 2, 1, len(text)), 2),
            ("the module loaded again", TolvaneEditorParser._documents.clear, 1),
        ]
        self.check_kept_ends()
        for name, between, base in cases:
            with self.subTest(name):
                TolvaneEditorParser._documents.clear()
                self.assertEqual(TolvaneEditorParser.complete(1, text, "os", False, False, False, None, 1),
                                 TolvaneEditorParser().parse_source(text, "os"))
                if between is not None:
                    between()
                self.assert_compared_whole_then_told(after, base, text)

    def test_a_text_handed_over_from_its_unchanged_start_is_asked_for_whole_where_its_start_is_needed(self):
        # The text numbered 1 is kept; the request numbered 2 is handed over
        # from its unchanged start on, naming base.
        lines = self.TEXT.split("\n")
        text = self.request(lines, len(lines) - 3)

        def typed(line):
            return self.request(lines[:-3] + [line] + lines[-3:], len(lines) - 2)
        # A decorator typed above a definition the request keeps: what lies
        # between them parses only with it.
        definition = max(index for index, line in enumerate(lines) if line.startswith(("def ", "class ")))
        undecorated = self.request(lines, definition)
        decorated = self.request(lines[:definition] + ["@staticmethod"] + lines[definition:], definition)
        # The members of a class defined past the marker: it is visited again.
        later = lines + ["class Later:", "    value = 1"]
        cases = [
            ("kept", None, typed("x = 1"), 1, None, False),
            ("a class past the marker completed", None, self.request(later[:-2] + ["x = 1"] + later[-2:],
                                                                     len(later) - 1), 1, None, False),
            ("another text between", lambda: TolvaneEditorParser.complete(1, "import os\n", None),
             typed("x = 1"), 1, None, True),
            ("a request of another serial", None, typed("x = 1"), 7, None, True),
            ("the document released", lambda: TolvaneEditorParser.release(1), typed("x = 1"), 1, None, True),
            ("a parse ahead under way", lambda: TolvaneEditorParser.prepare(1, text), typed("x = 1"), 1, None,
             True),
            ("the module loaded again", TolvaneEditorParser._documents.clear, typed("x = 1"), 1, None, True),
            ("a start longer than the text kept", None, text + "x = 1\n", 1, len(text) + 3, True),
            ("a carriage return after it", None, typed("a = 1\r"), 1, None, True),
            ("a NUL after it", None, typed("b = '\0'"), 1, None, True),
            ("a bracket left open after it", None, typed("value = ("), 1, None, True),
            ("a definition decorated after it", None, decorated, 1, None, True),
        ]
        for name, between, after, base, unchanged, asked in cases:
            with self.subTest(name):
                TolvaneEditorParser._documents.clear()
                obj = "Later" if "class Later:" in after else None
                kept = {"Later": self.request(later, len(later) - 2)}.get(obj, text)
                kept = undecorated if after is decorated else kept
                TolvaneEditorParser.complete(1, kept, obj, False, False, False, None, 1)
                if between is not None:
                    between()
                unchanged = self.alike(after, kept) if unchanged is None else unchanged
                names = TolvaneEditorParser.complete(1, after[unchanged:], obj, False, False, False, None, 2,
                                                     base, unchanged, unchanged)
                expected = TolvaneEditorParser().parse_source(after, obj)
                self.assertTrue(expected)
                if asked:
                    self.assertEqual(names, [TolvaneEditorParser.WHOLE_TEXT_ASKED])
                    names = TolvaneEditorParser.complete(1, after, obj, False, False, False, None, 2, base,
                                                         unchanged)
                self.assertEqual(names, expected)

    def test_a_group_that_parses_only_after_a_future_import_asks_for_the_whole_text(self):
        # The first request visits the whole text and drops the syntax trees
        # of its first groups; a line typed after them visits them again.
        lines = ["from __future__ import barry_as_FLUFL", "import os", "value = 1 <> 2"] + self.TEXT.split("\n")
        text = self.request(lines, len(lines))
        after = self.request(lines[:3] + ["x = 1"] + lines[3:], 4)
        TolvaneEditorParser.complete(1, text, "os", False, False, False, None, 1)
        unchanged = self.alike(after, text)
        names = TolvaneEditorParser.complete(1, after[unchanged:], "os", False, False, False, None, 2, 1,
                                             unchanged, unchanged)
        self.assertEqual(names, [TolvaneEditorParser.WHOLE_TEXT_ASKED])
        names = TolvaneEditorParser.complete(1, after, "os", False, False, False, None, 2, 1, unchanged)
        self.assertEqual(names, TolvaneEditorParser().parse_source(after, "os"))
        self.assertIn("path", names)

    def test_a_request_compares_only_the_groups_after_its_unchanged_start(self):
        # Keys typed at the end of a long text and in a method in its middle:
        # str.startswith is the comparison of a group with the text.
        text = self.TEXT * 3
        groups = len(TolvaneEditorParser._split_groups(text))
        self.ahead(1, text)
        lines = text.split("\n")
        method = next(index for index in range(len(lines) // 2, len(lines))
                      if lines[index].startswith("    def "))
        compared = []
        last, serial = None, 0
        for at, typed in [(len(lines), "value = o")] * 3 + [(method + 1, "        self.o")] * 3:
            if serial in (0, 3):
                lines.insert(at, "")
            lines[at] = typed if not lines[at] else lines[at] + "s"
            request = self.request(lines, at + 1)
            self.assertTrue(self.parses(request))
            serial += 1
            compared.append(self.compared_in(lambda: TolvaneEditorParser.complete(
                1, request, "os", False, False, False, None, serial,  # pylint: disable=cell-var-from-loop
                serial - 1 if last else None, self.alike(request, last)))[1])  # pylint: disable=cell-var-from-loop
            last = request
        self.assertGreater(compared[0], groups)
        for told in compared[1:3] + compared[4:]:
            self.assertLess(told, groups / 20)

    def test_the_first_request_after_a_parse_ahead_compares_only_the_groups_after_its_unchanged_start(self):
        # The parse ahead's text numbered 1; keys typed at the end of it and
        # in a method in its middle, right after the parse ahead, or after
        # requests made while it ran (which wait, or are answered from what
        # it has parsed so far), each named by the one after it.
        text = self.TEXT * 3
        groups = len(TolvaneEditorParser._split_groups(text))
        lines = text.split("\n")
        method = next(index for index in range(len(lines) // 2, len(lines))
                      if lines[index].startswith("    def "))
        cases = [("at the end", len(lines), "value = o", 0, None),
                 ("in a method", method + 1, "        self.o", 0, None),
                 ("after requests that waited", len(lines), "value = o", 2, 2 * 16384),
                 ("after requests answered meanwhile", method + 1, "        self.o", 2, None)]
        for name, at, typed, meanwhile, limit in cases:
            with self.subTest(name):
                TolvaneEditorParser._documents.clear()
                edited = list(lines)
                edited.insert(at, typed)
                last, serial = text, 1
                self.ahead_in_parts(1, text, serial, steps=None if not meanwhile else 5)
                for _ in range(meanwhile):
                    edited[at] += "s"
                    request = self.request(edited, at + 1)
                    serial += 1
                    TolvaneEditorParser.complete(1, request, "os", False, False, False, limit, serial,
                                                 serial - 1, self.alike(request, last))
                    last = request
                while TolvaneEditorParser.prepare_step(1):
                    pass
                edited[at] += "s"
                request = self.request(edited, at + 1)
                names, compared = self.compared_in(lambda: TolvaneEditorParser.complete(
                    1, request, "os", False, False, False, None, serial + 1,  # pylint: disable=cell-var-from-loop
                    serial, self.alike(request, last)), "_kept_ends")  # pylint: disable=cell-var-from-loop
                self.assertEqual(names, TolvaneEditorParser().parse_source(request, "os"))
                self.assertLess(compared, groups / 20)

    def test_a_parse_ahead_not_known_whole_is_compared_whole(self):
        # The parse ahead's text numbered 1, then something the module cannot
        # be sure of, then a request named 1 (or the request made meanwhile).
        lines = self.TEXT.split("\n")
        blank = next(index for index in range(40, len(lines))
                     if not lines[index] and lines[index + 1].startswith("def "))
        # The marker in place of a blank line after a group: the comparison
        # takes that line off the group, which the parse ahead shares.
        cut_short = lines[:blank] + [MARKER + " = None"] + lines[blank + 1:]
        broken = lines[:len(lines) // 2] + ["def broken(:"] + lines[len(lines) // 2:]
        meanwhile = lambda lines, base: TolvaneEditorParser.complete(  # noqa: E731
            1, "\n".join(lines) + "\n", "os", False, False, False, None, 2, base,
            self.alike("\n".join(lines) + "\n", self.TEXT))
        cases = [
            ("no number", lambda: None, 1, lines),
            ("the parse ahead fails", lambda: None, 1, broken),
            ("a request meanwhile names another text", lambda: meanwhile(lines, 7), 2, lines),
            ("a request meanwhile has no number", lambda: TolvaneEditorParser.complete(1, self.TEXT, "os"), 1,
             lines),
            ("a group cut short meanwhile", lambda: meanwhile(cut_short, 1), 2, lines),
            ("released meanwhile", lambda: TolvaneEditorParser.release(1), 1, lines),
            ("another parse ahead begun", lambda: TolvaneEditorParser.prepare(1, self.TEXT + "x = 1\n"), 1,
             lines),
            ("the module loaded again", TolvaneEditorParser._documents.clear, 1, lines),
        ]
        self.check_kept_ends()
        for name, between, base, ahead_lines in cases:
            with self.subTest(name):
                TolvaneEditorParser._documents.clear()
                text = "\n".join(ahead_lines)
                self.ahead_in_parts(1, text, None if name == "no number" else 1, steps=4)
                between()
                while TolvaneEditorParser.prepare_step(1):
                    pass
                after = self.request(lines[:-3] + ["x = 1"] + lines[-3:], len(lines) - 2)
                self.assert_compared_whole_then_told(after, base, text)


if __name__ == "__main__":
    unittest.main()
