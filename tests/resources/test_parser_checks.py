"""Syntax check, forced-import check, start-up, bad input and the cyclic
collector around the parser module's entries."""

import builtins
import gc
import os
import sys
import tempfile
import unittest
from unittest import mock

import tolvane_editor_parser
from tolvane_editor_parser import TolvaneEditorParser

MARKER = "__tolvane_lctr_mrrw__"


class SyntaxCheckTest(unittest.TestCase):
    def test_first_error_and_its_line(self):
        cases = [
            ("def f(:", ["invalid syntax", "1"]),
            ("x = 1\ny = 2\nif x\n    pass\n", ["expected ':'", "3"]),
            ("def f():\nreturn 1\n", ["expected an indented block after function definition on line 1", "2"]),
            ("x = 1\n", []),
            ("", []),
        ]
        for text, expected in cases:
            with self.subTest(source=text):
                self.assertEqual(TolvaneEditorParser.syntax_check(text), expected)

    def test_nul_byte(self):
        # Some 3.11 releases refuse the source with a ValueError, later ones
        # with a SyntaxError.
        self.assertIn(TolvaneEditorParser.syntax_check("x = 'a\0b'\n"),
                      ([], ["source code string cannot contain null bytes", "1"]))


class ExecStatementTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()  # pylint: disable=consider-using-with
        modules = {
            "te2_exec_probe.py": "VALUE = 1\n",
            "te2_exec_raising.py": "raise RuntimeError('broken on import')\n",
            "te2_exec_exiting.py": "raise SystemExit(3)\n",
        }
        for name, text in modules.items():
            with open(os.path.join(self.directory.name, name), "w", encoding="utf-8") as handle:
                handle.write(text)
        sys.path.insert(0, self.directory.name)
        self.modules_before = set(sys.modules)
        self.main_before = set(vars(sys.modules["__main__"]))

    def tearDown(self):
        sys.path.remove(self.directory.name)
        for name in set(sys.modules) - self.modules_before:
            del sys.modules[name]
        self.directory.cleanup()

    def test_statement_loads_the_module_but_binds_nothing(self):
        for statement in ("import te2_exec_probe", "import te2_exec_probe as probe_alias",
                          "from te2_exec_probe import VALUE", "global leaked\nleaked = 1"):
            with self.subTest(statement=statement):
                self.assertEqual(TolvaneEditorParser.exec_statement(statement), 1)
                self.assertEqual(set(vars(sys.modules["__main__"])), self.main_before)
                self.assertEqual(set(vars(tolvane_editor_parser)) & {"probe_alias", "VALUE", "leaked"},
                                 set())
        self.assertIn("te2_exec_probe", sys.modules)

    def test_failing_statements(self):
        for statement in ("import te2_exec_missing", "import te2_exec_raising",
                          "import te2_exec_exiting", "from te2_exec_probe import MISSING", "import ("):
            with self.subTest(statement=statement):
                self.assertEqual(TolvaneEditorParser.exec_statement(statement), 0)


class StartUpTest(unittest.TestCase):
    def test_initialize_loads_maya_modules(self):
        TolvaneEditorParser.initialize()
        self.assertTrue(TolvaneEditorParser.initialized)
        for name in ("maya.cmds", "maya.mel", "maya.OpenMaya", "maya.OpenMayaAnim", "maya.OpenMayaFX",
                     "maya.OpenMayaMPx", "maya.OpenMayaRender", "maya.OpenMayaUI"):
            self.assertIn(name, sys.modules)

    def test_runs_from_the_main_namespace_as_the_plug_in_loads_it(self):
        with open(tolvane_editor_parser.__file__, "rb") as handle:
            text = handle.read().decode("latin-1")
        namespace = {"__name__": "__main__", "__builtins__": builtins}
        exec(compile(text, "<tolvane_editor_parser>", "exec"), namespace)  # pylint: disable=exec-used
        parser_class = namespace["TolvaneEditorParser"]
        self.assertEqual(parser_class.VERSION, "2.8.1")
        self.assertIn("path", parser_class().parse_source("import os\n", "os"))
        self.assertIn("len", parser_class.BUILTINS)
        self.assertNotIn("keys", parser_class.BUILTINS)
        for word in ("True", "False", "None", "while"):
            self.assertEqual(parser_class.KEYWORDS.count(word), 1)


class CollectorTest(unittest.TestCase):
    """The entries the editor calls in slices while the user types run no
    collection of Python's cyclic collector, and leave it as they found it."""

    LIBRARY = "/usr/lib/python3.11"
    FILES = ("argparse.py", "textwrap.py")
    DOCUMENT = 9001

    def setUp(self):
        texts = []
        for name in self.FILES:
            path = os.path.join(self.LIBRARY, name)
            if not os.path.exists(path):
                self.skipTest("Debian's Python 3.11 standard library is not installed")
            with open(path, encoding="utf-8") as file:
                texts.append(file.read())
        self.text = "".join(texts)
        self.addCleanup(TolvaneEditorParser.release, self.DOCUMENT)
        self.addCleanup(TolvaneEditorParser.release_syntax_check, self.DOCUMENT)
        # A collection is due after every few objects made, so that any
        # entry that let one run would meet it.
        self.addCleanup(gc.set_threshold, *gc.get_threshold())
        gc.set_threshold(10, 1, 1)
        self.inside = None
        self.collections = []
        gc.callbacks.append(self.note)
        self.addCleanup(gc.callbacks.remove, self.note)

    def note(self, phase, info):
        if phase == "start" and self.inside is not None:
            self.collections.append((self.inside, info["generation"]))

    def call(self, entry, *args):
        self.inside = entry.__name__
        try:
            return entry(*args)
        finally:
            self.inside = None

    def run_entries(self):
        parser = TolvaneEditorParser
        limit = parser.SLICE_CHARACTERS
        self.call(parser.prepare, self.DOCUMENT, self.text)
        while self.call(parser.prepare_step, self.DOCUMENT):
            pass
        request = self.text + f"\n_os.pa\n{MARKER} = None\n"
        self.assertIn("path", self.call(parser.complete, self.DOCUMENT, request, "_os", False, False, False, limit))
        broken = self.text.replace("def _copy_items(", "def _copy_items(:", 1)
        for text in (self.text, broken):
            answer = self.call(parser.syntax_check, text, self.DOCUMENT, limit)
            while answer is None:
                answer = self.call(parser.syntax_check_step, self.DOCUMENT)
            self.assertEqual(answer, parser.syntax_check(text))

    def test_no_collection_runs_inside_an_entry(self):
        self.run_entries()
        self.assertEqual(self.collections, [])
        self.assertTrue(gc.isenabled())

    def test_a_collector_turned_off_stays_off(self):
        gc.disable()
        self.addCleanup(gc.enable)
        self.run_entries()
        self.assertFalse(gc.isenabled())


class BadInputTest(unittest.TestCase):
    """Never an exception, never an import: an empty or partial list."""

    HUGE = "import os\n" + "".join(f"value{i} = {i}\n" for i in range(20000))
    CASES = [
        ("def (:\n   ))\n\x00", None, []),
        ("x = 1\n", "self", []),
        ("x = 1\n", "self.x", []),
        ("x = " + "(" * 500 + "1" + ")" * 500 + "\n", None, []),
        ("import os\nx = " + "-" * 50000 + "1\n", None, ["os"]),
        ("import os\nx = " + "+".join(["1"] * 20000) + "\n", None, ["os"]),
        ("import os\n" + "".join(" " * i + "if x:\n" for i in range(120)) + " " * 120 + "pass\n",
         None, ["os"]),
        (HUGE + "os.\n", None, ["os", "value0", "value19999"]),
        (HUGE + "os.\n", "value7", ["bit_length"]),
        (HUGE + "broken = (\n", None, ["os"]),
        ("a = a\n", "a", []),
        ("a = b\nb = a\nc = a\n", "c", []),
        ("def f():\n    a = a\n    b = a\n    " + MARKER + " = None\n", "b", []),
        ("class A(B):\n    pass\nclass B(A):\n    pass\n", "A", []),
        ("class A(A):\n    def m(self):\n        self.m = self.m\n        " + MARKER + " = None\n",
         "self.m", []),
        ("import te2_missing_module\n", "te2_missing_module", []),
        ("import te2_missing_module.sub as q\n", "q.member", []),
        ("from te2_missing_pkg.sub import thing\n", "thing", []),
        ("from . import sibling\n", "sibling", []),
        ("import te2_missing_module\nclass A(te2_missing_module.Base):\n    pass\n", "A", []),
        ("from os import *\n", None, []),
    ]

    def setUp(self):
        # Start-up loads Maya's modules; completion itself must import nothing.
        TolvaneEditorParser.initialize()

    def test_bad_input(self):
        modules_before = set(sys.modules)
        real_import = builtins.__import__
        imported = []

        def recording_import(name, *args, **kwargs):
            imported.append(name)
            return real_import(name, *args, **kwargs)

        with mock.patch("builtins.__import__", recording_import):
            for text, obj, expected in self.CASES:
                with self.subTest(source=text[:60], obj=obj):
                    names = TolvaneEditorParser().parse_source(text, obj, True, True, True)
                    if obj is None:
                        names = [name for name in names if name not in TolvaneEditorParser.KEYWORDS
                                 and name not in TolvaneEditorParser.BUILTINS]
                    for name in expected:
                        self.assertIn(name, names)
                    if not expected:
                        self.assertEqual(names, [])
                    self.assertIsInstance(TolvaneEditorParser.syntax_check(text), list)
        self.assertEqual(imported, [])
        self.assertEqual(set(sys.modules) - modules_before, set())


if __name__ == "__main__":
    unittest.main()
