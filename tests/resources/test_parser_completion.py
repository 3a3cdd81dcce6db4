"""Completion names of the embedded parser module."""

import ast
import builtins
import gc
import importlib.util
import itertools
import os
import random
import sys
import tempfile
import textwrap
import tracemalloc
import unittest
import zipfile
from unittest import mock

from tolvane_editor_parser import TolvaneEditorParser

MARKER = "__tolvane_lctr_mrrw__"


def source(text):
    return textwrap.dedent(text).lstrip("\n")


CLASS_WITH_METHODS = source(f"""
    class Holder(object):
        def __init__(self):
            self.items = []
            self.label = 'name'
            self.alias = self.items

        def run(self, count):
            local_value = {{}}
            {MARKER} = None
    """)

CLASS_WITH_CLASSMETHOD = source(f"""
    class Registry:
        shared = 1

        @classmethod
        def setup(cls):
            cls.entries = {{}}

        @classmethod
        def lookup(cls, key):
            {MARKER} = None
    """)

INHERITED = source(f"""
    class Base:
        def base_method(self):
            self.base_attr = 'text'

    class Child(Base):
        def child_method(self):
            {MARKER} = None
    """)

MODULE_BASE = source(f"""
    import collections

    class Ordered(collections.OrderedDict):
        def method(self):
            {MARKER} = None
    """)

# Bases defined more than once: a class derives from every class of the name
# defined before it.
REDEFINED_BASES = source(f"""
    class Base:
        class Nested:
            pass
        def first(self):
            self.first_attr = 1
    class Base:
        def second(self):
            pass
    class Child(Base):
        def third(self):
            pass
    class Child(Base):
        def fourth(self):
            pass
    class Grand(Child, Base):
        def fifth(self, fifth_arg):
            {MARKER} = None
    """)

CLASS_IN_FUNCTION = source(f"""
    def factory(made):
        class Local:
            def method(self, value):
                {MARKER} = None
        return Local
    """)

# (source, object) -> names that must be offered, names that must not.
COMPLETION_CASES = [
    ("a = 'text'\nb = a\nc = b\n", "c", ["upper", "split"], ["append"]),
    ("import os\np = os.path\n", "p", ["join", "dirname"], ["getcwd"]),
    ("import os.path as osp\n", "osp", ["join"], ["getcwd"]),
    ("from os import path as p2\n", "p2", ["join"], ["getcwd"]),
    ("import os\n", "os", ["path", "getcwd"], ["upper"]),
    ("import collections\nd = collections.OrderedDict()\n", "d", ["move_to_end"], []),
    ("d = {}\n", "d", ["keys", "items"], ["append"]),
    ("n = 3\n", "n", ["bit_length"], ["upper"]),
    ("t = (1, 2)\n", "t", ["count", "index"], ["append"]),
    ("class K:\n    x = 1\n    def meth(self): pass\nk = K()\n", "k", ["meth", "x"], []),
    ("class K:\n    x = 1\n    def meth(self): pass\n", "K", ["meth", "x"], []),
    (CLASS_WITH_METHODS, "self", ["items", "label", "run", "__init__"], ["local_value"]),
    (CLASS_WITH_METHODS, "self.items", ["append"], ["upper"]),
    (CLASS_WITH_METHODS, "self.alias", ["append"], ["upper"]),
    (CLASS_WITH_METHODS, "self.label", ["upper"], ["append"]),
    (CLASS_WITH_METHODS, "local_value", ["keys"], ["append"]),
    (CLASS_WITH_METHODS, "cls", [], ["items", "run"]),
    (CLASS_WITH_CLASSMETHOD, "cls", ["entries", "shared", "setup", "lookup"], []),
    (CLASS_WITH_CLASSMETHOD, "cls.entries", ["keys"], ["append"]),
    (CLASS_WITH_CLASSMETHOD, "self", [], ["entries"]),
    (INHERITED, "self", ["base_method", "base_attr", "child_method"], []),
    (INHERITED, "self.base_attr", ["upper"], []),
    (MODULE_BASE, "self", ["move_to_end", "method", "keys"], []),
    (REDEFINED_BASES, "self", ["first", "second", "third", "fourth", "fifth", "first_attr"], []),
    (REDEFINED_BASES, "Grand", ["first", "second", "third", "fourth", "fifth", "Nested"], []),
    (REDEFINED_BASES, None, ["Base", "Child", "Grand", "fifth_arg", "self"], ["first", "second"]),
    (CLASS_IN_FUNCTION, "self", ["method", "__module__"], ["made"]),
    (CLASS_IN_FUNCTION, None, ["factory", "value", "self"], ["made", "method"]),
    # A function object offers nothing.
    ("import os\n", "os.path.join", [], ["__call__", "__name__"]),
    ("import os\nf = os.getcwd\n", "f", [], ["__call__"]),
    ("def f():\n    pass\n", "f", [], ["__call__"]),
    # self outside a method, or an unknown name.
    (f"x = 1\n{MARKER} = None\n", "self", [], ["x"]),
    ("x = 1\n", "unknown_name", [], ["x"]),
    # Names visible at the marker.
    (source(f"""
        import os
        from sys import path as search_path
        VALUE = 1
        def func(arg1, arg2=2):
            local = 2
            for item in range(3):
                pass
            {MARKER} = None
        """), None, ["os", "search_path", "VALUE", "func", "arg1", "arg2", "local", "item"],
     [MARKER, "for", "len"]),
    (source(f"""
        x = 1
        a, b = 1, 2
        {MARKER} = None
        y = 2
        def later():
            pass
        """), None, ["x", "a", "b"], ["y", "later", MARKER]),
    (source(f"""
        def f(param):
            if {MARKER}:
                pass
        """), None, ["param", "f"], [MARKER]),
    (source(f"""
        def f(param):
            while {MARKER}:
                pass
        """), None, ["param"], [MARKER]),
    (source(f"""
        def f(param):
            if {MARKER} == 1:
                pass
        """), None, ["param"], []),
    (source(f"""
        class Shape:
            def area(self):
                pass
            def grow(self):
                pass
            def __tedefloc__({MARKER}): pass
        """), None, ["area", "grow", "self", "cls", "__init__", "Shape"], ["__tedefloc__", MARKER]),
    (f"import os\nclass __teclsloc__({MARKER}): pass\n", None, ["object", "os"], ["__teclsloc__"]),
    (f"def __tedefloc__({MARKER}): pass\n", None, [], ["__tedefloc__", "self"]),
]


class CompletionTest(unittest.TestCase):
    def test_names_present_and_absent(self):
        for text, obj, present, absent in COMPLETION_CASES:
            with self.subTest(source=text, obj=obj):
                names = TolvaneEditorParser().parse_source(text, obj)
                for name in present:
                    self.assertIn(name, names)
                for name in absent:
                    self.assertNotIn(name, names)
                self.assertEqual(len(names), len(set(names)))

    def test_keywords_and_builtins_follow_the_names(self):
        text = "import os\nx = os.path\n"
        names = TolvaneEditorParser().parse_source(text, None, True, True)
        for name in ("os", "x", "for", "True", "None", "len", "ValueError", "__import__"):
            self.assertIn(name, names)
        first_private = next(i for i, name in enumerate(names) if name.startswith("_"))
        self.assertTrue(all(name.startswith("_") for name in names[first_private:]))
        plain = TolvaneEditorParser().parse_source(text, None)
        self.assertEqual(sorted(plain), ["os", "x"])

    def test_keywords_and_builtins_not_added_to_members(self):
        names = TolvaneEditorParser().parse_source("import os\n", "os", True, True)
        self.assertIn("path", names)
        self.assertNotIn("while", names)

    def test_line_ending_in_dot_keeps_other_definitions(self):
        text = source("""
            import os
            class Alpha:
                pass
            def beta():
                pass
            gamma = 1
            os.\t
            """)
        names = TolvaneEditorParser().parse_source(text, None)
        for name in ("os", "Alpha", "beta", "gamma"):
            self.assertIn(name, names)
        self.assertIn("path", TolvaneEditorParser().parse_source(text, "os"))

    def test_import_lines_are_the_last_resort(self):
        # A class base written as a call is not understood; the import lines still are.
        text = "import os\nclass A(make_base()):\n    x = (\n"
        self.assertEqual(TolvaneEditorParser().parse_source(text, None), ["os"])
        self.assertIn("getcwd", TolvaneEditorParser().parse_source(text, "os"))
        # An import line ending in "." is dropped like any other.
        self.assertIn("path", TolvaneEditorParser().parse_source("import os\nimport sys.\n(\n", "os"))

    def test_unparseable_import_lines_parse_a_bounded_number_of_times(self):
        original = TolvaneEditorParser.parse
        for text in ("import (\nfrom . import\nx = [\n", "from os import (\n", "import os\nimport\n("):
            with self.subTest(source=text), \
                    mock.patch.object(TolvaneEditorParser, "parse", autospec=True,
                                      side_effect=original) as parse:
                names = TolvaneEditorParser().parse_source(text, None, True, False)
                self.assertLessEqual(parse.call_count, 4)
                self.assertIn("while", names)

    def test_sorted_results_order(self):
        parser = TolvaneEditorParser()
        parser.results = ["Zeta", "alpha", "_private", "__dunder", "alpha", "",
                          "__tedefloc__", "__teclsloc__", "beta", "Beta"]
        self.assertEqual(parser.sorted_results(),
                         ["alpha", "beta", "Beta", "Zeta", "__dunder", "_private"])
        self.assertEqual(parser.results.count("alpha"), 1)

    def test_parse_module(self):
        parser = TolvaneEditorParser()
        self.assertEqual(parser.parse_module("object"), sorted(dir(object)))
        self.assertEqual(parser.parse_module("os.path"), sorted(dir(os.path)))
        self.assertEqual(parser.parse_module("os.path.join"), sorted(dir(os.path.join)))
        self.assertEqual(parser.parse_module("os.no_such_member"), [])
        self.assertEqual(parser.parse_module("te2_not_a_module_anywhere"), [])


class LiveObjectFallbackTest(unittest.TestCase):
    class Live:
        class child:  # pylint: disable=invalid-name
            live_member = 1

    def setUp(self):
        self.namespace = vars(sys.modules["__main__"])
        self.namespace["te2_live_object"] = self.Live

    def tearDown(self):
        del self.namespace["te2_live_object"]

    def test_fallback_only_when_asked_and_nothing_found(self):
        parse = TolvaneEditorParser().parse_source
        self.assertIn("live_member", parse("", "te2_live_object.child", False, False, True))
        self.assertEqual(parse("", "te2_live_object.child", False, False, False), [])
        self.assertEqual(parse("", "te2_live_object.missing", False, False, True), [])

    def test_no_fallback_inside_a_function(self):
        text = f"def f():\n    {MARKER} = None\n"
        self.assertEqual(TolvaneEditorParser().parse_source(
            text, "te2_live_object.child", False, False, True), [])


class UnloadedModuleTest(unittest.TestCase):
    """Modules that are not loaded are read, never imported."""

    PACKAGE = {
        "te2_user_pkg/__init__.py": "import builtins\nbuiltins.TE2_PACKAGE_RAN = True\n"
                                    "PACKAGE_CONSTANT = 1\n",
        "te2_user_pkg/shapes.py": source("""
            # -*- coding: utf-8 -*-
            import builtins
            builtins.TE2_SHAPES_RAN = True
            RADIUS = 2

            class Circle:
                def __init__(self):
                    self.radius = 1

                def area(self):
                    pass
            """).replace("\n", "\r\n"),
        "te2_user_pkg/derived.py": "import te2_user_pkg.shapes\n"
                                   "class Ring(te2_user_pkg.shapes.Circle):\n"
                                   "    inner = 0\n",
        "te2_cycle_a.py": "import te2_cycle_b\nclass A(te2_cycle_b.B):\n    pass\n",
        "te2_cycle_b.py": "import te2_cycle_a\nclass B(te2_cycle_a.A):\n    pass\n",
        "te2_compiled.cpython-311-x86_64-linux-gnu.so": "not really compiled",
    }

    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()  # pylint: disable=consider-using-with
        root = self.directory.name
        for name, text in self.PACKAGE.items():
            path = os.path.join(root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8", newline="") as handle:
                handle.write(text)
        archive = os.path.join(root, "zipped.zip")
        with zipfile.ZipFile(archive, "w") as handle:
            handle.writestr("te2_zipped.py", "import builtins\nbuiltins.TE2_ZIP_RAN = True\nZ = 1\n")
        sys.path[:0] = [root, archive]
        self.modules_before = set(sys.modules)

    def tearDown(self):
        sys.path[:] = [entry for entry in sys.path if not entry.startswith(self.directory.name)]
        for name in set(sys.modules) - self.modules_before:
            del sys.modules[name]
        self.directory.cleanup()

    def assert_nothing_ran(self):
        for flag in ("TE2_PACKAGE_RAN", "TE2_SHAPES_RAN", "TE2_ZIP_RAN"):
            self.assertFalse(hasattr(builtins, flag), flag)
        loaded = {name for name in set(sys.modules) - self.modules_before if name.startswith("te2_")}
        self.assertEqual(loaded, set())

    def test_source_modules_are_read(self):
        cases = [
            ("import te2_user_pkg.shapes\n", "te2_user_pkg.shapes",
             ["Circle", "RADIUS", "builtins"], ["area", "radius"]),
            ("import te2_user_pkg.shapes as sh\n", "sh", ["Circle", "RADIUS"], []),
            ("import te2_user_pkg.shapes as sh\n", "sh.Circle", ["area"], ["RADIUS"]),
            ("import te2_user_pkg\n", "te2_user_pkg", ["PACKAGE_CONSTANT"], []),
            ("from te2_user_pkg.shapes import Circle\n", "Circle", ["area"], []),
            ("from te2_user_pkg import shapes\nc = shapes.Circle()\n", "c", ["area"], []),
            (f"import te2_user_pkg.derived as d\nclass Mine(d.Ring):\n"
             f"    def m(self):\n        {MARKER} = None\n", "self", ["inner", "m"], []),
            (f"import te2_cycle_a\nclass C(te2_cycle_a.A):\n"
             f"    def m(self):\n        {MARKER} = None\n", "self", ["m"], []),
        ]
        for text, obj, present, absent in cases:
            with self.subTest(source=text, obj=obj):
                names = TolvaneEditorParser().parse_source(text, obj)
                for name in present:
                    self.assertIn(name, names)
                for name in absent:
                    self.assertNotIn(name, names)
                self.assert_nothing_ran()

    def test_a_module_is_read_again_only_when_a_file_its_read_met_changes(self):
        root = self.directory.name
        text = f"import te2_user_pkg.derived as d\nclass Mine(d.Ring):\n    def m(self):\n        {MARKER} = None\n"
        reads = []
        decode = importlib.util.decode_source

        def counted(data):
            reads.append(data)
            return decode(data)
        steps = [
            ("first", None, None, 2, ["area", "inner"]),
            ("again", None, None, 0, ["area", "inner"]),
            ("a base's module changed", "te2_user_pkg/shapes.py",
             ("    def area(self):", "    def rim(self):\n        pass\n\n    def area(self):"), 2, ["rim"]),
            ("its own file changed", "te2_user_pkg/derived.py", ("    inner = 0", "    inner = 0\n    outer = 1"),
             2, ["outer", "rim"]),
            ("again after the changes", None, None, 0, ["outer", "rim"]),
        ]
        with mock.patch("importlib.util.decode_source", side_effect=counted):
            for name, changed, replace, read, present in steps:
                with self.subTest(name):
                    if changed:
                        path = os.path.join(root, changed)
                        with open(path, encoding="utf-8") as handle:
                            written = handle.read()
                        self.assertIn(replace[0], written)
                        with open(path, "w", encoding="utf-8") as handle:
                            handle.write(written.replace(replace[0], replace[1]))
                    reads.clear()
                    names = TolvaneEditorParser().parse_source(text, "self")
                    self.assertEqual(len(reads), read)
                    for member in present:
                        self.assertIn(member, names)
                    kept = dict(TolvaneEditorParser._modules_read)
                    TolvaneEditorParser._modules_read.clear()
                    self.assertEqual(names, TolvaneEditorParser().parse_source(text, "self"))
                    TolvaneEditorParser._modules_read.update(kept)
        self.assert_nothing_ran()

    def test_compiled_and_zipped_modules_are_not_imported(self):
        created = []
        original = TolvaneEditorParser.parse_module
        with mock.patch("importlib.machinery.ExtensionFileLoader.create_module",
                        side_effect=lambda *args: created.append(args)):
            for name in ("te2_compiled", "te2_zipped", "te2_compiled.member", "te2_zipped.Z"):
                with self.subTest(module=name):
                    self.assertEqual(original(TolvaneEditorParser(), name), [])
                    self.assertEqual(TolvaneEditorParser().parse_source(
                        f"import {name.split('.')[0]}\n", name), [])
        self.assertEqual(created, [])
        self.assert_nothing_ran()


class KeptDocumentTest(unittest.TestCase):
    """complete() keeps each document's parse and parses only what changed."""

    @staticmethod
    def body(marked=-1, member="[]"):
        """40 groups of statements; the marker and member in group marked."""
        return "".join(source(f"""
            import os
            VALUE_{i} = os.path

            class Shape{i}(object):
                size = {i}

                def __init__(self):
                    self.width_{i} = {member if i == marked else "[]"}

                def grow(self, step):
                    {MARKER if i == marked else "result"} = step
            """) + "\n" for i in range(40))

    BODY = body.__func__()

    def setUp(self):
        TolvaneEditorParser._documents.clear()
        self.parsed = []
        original = ast.parse

        def counting_parse(text, *args, **kwargs):
            self.parsed.append(len(text))
            return original(text, *args, **kwargs)
        patcher = mock.patch("ast.parse", side_effect=counting_parse)
        patcher.start()
        self.addCleanup(patcher.stop)
        self.addCleanup(TolvaneEditorParser._documents.clear)

    def assert_same_as_whole(self, document, text, obj, keywords=False):
        names = TolvaneEditorParser.complete(document, text, obj, keywords, False)
        self.assertEqual(names, TolvaneEditorParser().parse_source(text, obj, keywords, False))
        return names

    def test_edits_parse_only_the_statements_they_touch(self):
        # Each text is one edit away from the one before it: typing at the
        # end, then in a method in the middle.
        steps = [
            (self.BODY + f"x = 1\n{MARKER} = None\n", None),
            (self.BODY + f"x = 12\n{MARKER} = None\n", "x"),
            (self.BODY + f"import sys\n{MARKER} = None\n", "sys"),
            None,
            (self.body(19, "{}"), "self.width_19"),
            (self.body(19, "''"), "self.width_19"),
        ]
        self.assert_same_as_whole(1, self.BODY + f"{MARKER} = None\n", "VALUE_3")
        for step in steps:
            if step is None:  # the cursor goes elsewhere
                self.assertIn("width_19", TolvaneEditorParser.complete(1, self.body(19), "self"))
                continue
            text, obj = step
            with self.subTest(obj=obj):
                self.parsed.clear()
                names = TolvaneEditorParser.complete(1, text, obj)
                self.assertTrue(names)
                self.assertEqual(len(self.parsed), 1)
                self.assertLess(self.parsed[0], len(text) / 10)
                self.assertEqual(names, TolvaneEditorParser().parse_source(text, obj))

    def test_a_line_typed_into_the_statement_the_last_text_ended_with_parses_it_alone(self):
        # The statement the last text ended with goes on in the new text, as
        # a line typed at the end of the last function: only it is parsed again.
        last = "def last(step):\n    size = step\n"
        self.assert_same_as_whole(1, self.BODY + last, None)
        for typed in ("    " + MARKER + " = None\n", "    other = size\n\n" + MARKER + " = None\n"):
            with self.subTest(typed=typed):
                text = self.BODY + last + typed
                whole = TolvaneEditorParser().parse_source(text)
                self.parsed.clear()
                self.assertEqual(TolvaneEditorParser.complete(1, text, None), whole)
                self.assertLess(sum(self.parsed), len(text) / 10)

    def test_the_same_text_again_parses_nothing(self):
        text = self.BODY + f"{MARKER} = None\n"
        self.assert_same_as_whole(2, text, None, True)
        self.parsed.clear()
        self.assertEqual(TolvaneEditorParser.complete(2, text, None, True),
                         TolvaneEditorParser.complete(2, text, None, True))
        self.assertEqual(self.parsed, [])

    def test_texts_that_do_not_split_cleanly_are_parsed_whole(self):
        base = self.BODY + f"{MARKER} = None\n"
        cases = [
            # A string opened in the middle swallows the statements below.
            base.replace("class Shape5", '"""\nclass Shape5', 1).replace("class Shape9", '"""\nclass Shape9', 1),
            # An else joins the statement above it.
            "if True:\n    a = 1\n" + base,
            "if True:\n    a = 1\nelse:\n    b = 2\n" + base,
            # A bracket left open, a line continued, a decorator alone.
            base.replace("class Shape7", "x = (\nclass Shape7", 1),
            base.replace("class Shape7", "y = 1 + \\\nclass Shape7", 1),
            base.replace("class Shape7", "@decorator\nclass Shape7", 1),
            # Line ends the groups do not split at.
            base.replace("\n", "\r\n"),
            base + "z = 'a\0b'\n",
            "",
        ]
        for text in cases:
            with self.subTest(text=text[:60]):
                for obj in (None, "self", "VALUE_1"):
                    self.assert_same_as_whole(3, text, obj, True)

    def test_a_base_class_defined_in_another_group_is_followed(self):
        text = source(f"""
            class Base:
                def base_method(self):
                    self.base_attr = 1

            class Child(Base):
                def child_method(self):
                    {MARKER} = None
            """)
        self.assertIn("base_attr", self.assert_same_as_whole(4, text, "self"))
        renamed = text.replace("def base_method", "def renamed_method")
        names = self.assert_same_as_whole(4, renamed, "self")
        self.assertIn("renamed_method", names)
        self.assertNotIn("base_method", names)

    def test_documents_are_kept_apart_and_few(self):
        for document in range(TolvaneEditorParser.MAX_DOCUMENTS + 5):
            TolvaneEditorParser.complete(document, f"name_{document} = 1\n{MARKER} = None\n")
        self.assertEqual(len(TolvaneEditorParser._documents), TolvaneEditorParser.MAX_DOCUMENTS)
        self.assertNotIn(0, TolvaneEditorParser._documents)
        names = TolvaneEditorParser.complete(7, f"other = 1\n{MARKER} = None\n")
        self.assertEqual(names, ["other"])


class ParseAheadTest(unittest.TestCase):
    """prepare() and prepare_step(): a text parsed in bounded slices, and the
    requests made meanwhile."""

    LIBRARY = "/usr/lib/python3.11"
    FILES = ("_collections_abc.py", "argparse.py", "textwrap.py", "ast.py")
    LIMIT = 2 * TolvaneEditorParser.SLICE_CHARACTERS

    @classmethod
    def setUpClass(cls):
        texts = []
        for name in cls.FILES:
            path = os.path.join(cls.LIBRARY, name)
            if not os.path.exists(path):
                raise unittest.SkipTest("Debian's Python 3.11 standard library is not installed")
            with open(path, encoding="utf-8") as file:
                texts.append(file.read())
        cls.TEXT = "".join(texts)

    def setUp(self):
        TolvaneEditorParser._documents.clear()
        self.addCleanup(TolvaneEditorParser._documents.clear)

    @staticmethod
    def requests(text, count=6):
        """(source, obj) of requests spread over text: a module-level
        statement (the text cut after it, as the completer does) and one
        inside the method before it."""
        lines = text.split("\n")
        found = []
        for number in range(len(lines) - 1, 0, -max(1, len(lines) // count)):
            found.append(("\n".join(lines[:number]) + f"\nos.pa\n{MARKER} = None\n", "os"))
            method = next((index for index in range(number, 0, -1)
                           if lines[index].startswith("    def ")), None)
            if method is not None:
                inside = lines[:method + 1] + [f"        {MARKER} = None"] + lines[method + 1:]
                found.append(("\n".join(inside), "self"))
        return found

    @staticmethod
    def parses(request):
        try:
            ast.parse(request[0])
        except SyntaxError:
            return False
        return True

    @staticmethod
    def whole(text, obj):
        return TolvaneEditorParser().parse_source(text, obj, True, False)

    def run_ahead(self, document, steps=None):
        """Runs so many steps of the parse ahead (all when None); the number run."""
        count = 0
        while (steps is None or count < steps) and TolvaneEditorParser.prepare_step(document):
            count += 1
        return count

    def test_each_slice_hands_over_a_bounded_text(self):
        longest = max(len(group.text) for group in TolvaneEditorParser._split_groups(self.TEXT))
        bound = 2 * (TolvaneEditorParser.SLICE_CHARACTERS + longest)
        parsed = []
        original = ast.parse

        def counting_parse(text, *args, **kwargs):
            parsed.append(len(text))
            return original(text, *args, **kwargs)
        at = self.TEXT.index("class ArgumentParser")
        broken = self.TEXT[:at] + "def broken(:\n" + self.TEXT[at:]
        for document, text in enumerate((self.TEXT, broken)):
            with self.subTest(broken=text is broken):
                TolvaneEditorParser.prepare(document, text)
                ahead = TolvaneEditorParser._documents[document].ahead
                work = []
                with mock.patch("ast.parse", side_effect=counting_parse):
                    while True:
                        parsed.clear()
                        more = ahead.step()
                        self.assertLessEqual(len(parsed), 1)
                        work.append(ahead.work)
                        if parsed:
                            self.assertEqual(parsed[0], ahead.work)
                        if not more:
                            break
                self.assertLessEqual(max(work), bound)
                self.assertGreater(len(work), at // TolvaneEditorParser.SLICE_CHARACTERS)
                # Chunks that cut a string are parsed again longer, not over and over.
                self.assertLessEqual(sum(work), 4 * len(text))

    def test_a_broken_text_stops_the_parse_ahead_at_its_error(self):
        at = self.TEXT.index("class ArgumentParser")
        broken = self.TEXT[:at] + "x = = 1\n" + self.TEXT[at:]
        TolvaneEditorParser.prepare(1, broken)
        ahead = TolvaneEditorParser._documents[1].ahead
        work = 0
        while ahead.step():
            work += ahead.work
        self.assertLess(work, 2 * at + 4 * TolvaneEditorParser.SLICE_CHARACTERS)
        for text, obj in self.requests(broken, 3):
            self.assertEqual(TolvaneEditorParser.complete(1, text, obj, True, False), self.whole(text, obj))

    def test_a_long_groups_visit_and_what_it_defines_for_later_visits_take_steps_of_their_own(self):
        # _pydecimal.py's Decimal class is about 118,000 characters. Its
        # visit takes a step, then what it defines for the visits past a
        # marker outside a function and inside one a step each; a request
        # after the parse ahead finds what a visit of its own notes.
        with open(os.path.join(self.LIBRARY, "_pydecimal.py"), encoding="utf-8") as file:
            text = file.read()
        budget = TolvaneEditorParser.SLICE_CHARACTERS
        steps = [[]]
        visit_group = TolvaneEditorParser._visit_group
        later_names = TolvaneEditorParser._later_names

        def noted_visit(visitor, group, *arguments, **keywords):
            if len(group.text) > budget:
                steps[-1].append("long visit")
            return visit_group(visitor, group, *arguments, **keywords)

        def noted_later_names(statements, in_function):
            steps[-1].append(f"later names {in_function}")
            return later_names(statements, in_function)
        TolvaneEditorParser.prepare(1, text)
        with mock.patch.object(TolvaneEditorParser, "_visit_group", noted_visit), \
                mock.patch.object(TolvaneEditorParser, "_later_names", staticmethod(noted_later_names)):
            while TolvaneEditorParser.prepare_step(1):
                steps.append([])
        long_steps = [index for index, step in enumerate(steps) if "long visit" in step]
        self.assertGreater(len(long_steps), 1)
        for index in long_steps:
            self.assertEqual(steps[index:index + 3],
                             [["long visit"], ["later names False"], ["later names True"]])
        for group in TolvaneEditorParser._documents[1].groups:
            if len(group.text) > budget:
                statements = ast.parse(group.text).body
                self.assertEqual(group.later, (later_names(statements, False), later_names(statements, True)))
        for request, obj in self.requests(text, 3):
            self.assertEqual(TolvaneEditorParser.complete(1, request, obj, True, False, limit=self.LIMIT),
                             self.whole(request, obj))

    def test_a_visit_step_ends_once_its_time_is_up(self):
        # A clock that runs out at every reading: each visit step visits one
        # group, and the groups and names come out as a step of any length
        # makes them.
        ticks = itertools.count(step=TolvaneEditorParser.VISIT_SECONDS)
        visited = []
        visit_group = TolvaneEditorParser._visit_group

        def noted_visit(visitor, group, *arguments, **keywords):
            visited[-1] += 1
            return visit_group(visitor, group, *arguments, **keywords)
        TolvaneEditorParser.prepare(1, self.TEXT)
        with mock.patch.object(TolvaneEditorParser, "_clock", lambda: next(ticks)), \
                mock.patch.object(TolvaneEditorParser, "_visit_group", noted_visit):
            visited.append(0)
            while TolvaneEditorParser.prepare_step(1):
                visited.append(0)
        self.assertEqual(max(visited), 1)
        self.assertEqual(sum(visited), len(TolvaneEditorParser._split_groups(self.TEXT)))
        for text, obj in self.requests(self.TEXT, 3):
            self.assertEqual(TolvaneEditorParser.complete(1, text, obj, True, False, limit=self.LIMIT),
                             self.whole(text, obj))

    def test_requests_during_the_parse_ahead_offer_what_a_whole_parse_offers(self):
        # A step tells how far the groups parsed so far reach; a request
        # parses at least the rest of its text itself, so the editor tells
        # without asking that one longer than that by more than the limit
        # waits.
        requests = self.requests(self.TEXT)
        wholes = [self.whole(text, obj) for text, obj in requests]
        TolvaneEditorParser.prepare(1, self.TEXT)
        answered = told = 0
        more = ["more", "0"]
        while more:
            for _ in range(12):
                more = TolvaneEditorParser.prepare_step(1)
                if not more:
                    break
            for (text, obj), whole in zip(requests, wholes):
                names = TolvaneEditorParser.complete(1, text, obj, True, False, limit=self.LIMIT)
                if more and len(text) > int(more[1]) + self.LIMIT:
                    told += 1
                    self.assertIsNone(names)
                if names is not None:
                    answered += 1
                    self.assertEqual(names, whole)
        self.assertGreater(answered, 0)
        self.assertGreater(told, len(requests))
        self.assertIsNone(TolvaneEditorParser._documents[1].ahead)
        for (text, obj), whole in zip(requests, wholes):
            self.assertEqual(TolvaneEditorParser.complete(1, text, obj, True, False, limit=self.LIMIT),
                             whole)

    def test_a_text_never_parsed_waits_for_its_parse_ahead_and_a_short_one_does_not(self):
        text, obj = self.requests(self.TEXT)[0]
        self.assertIsNone(TolvaneEditorParser.complete(1, text, obj, limit=self.LIMIT))
        short = f"import os\n{MARKER} = None\n"
        self.assertEqual(TolvaneEditorParser.complete(2, short, "os", limit=self.LIMIT),
                         self.whole(short, "os"))
        self.assertEqual(TolvaneEditorParser.complete(1, text, obj, True, False), self.whole(text, obj))

    def test_texts_edited_while_parsed_ahead_give_the_names_of_a_whole_parse(self):
        # Random edits between slices, each a new parse ahead from what the
        # last one had: lines typed, removed, a string or a bracket opened
        # far from the cursor and closed again.
        edits = ["x = 1", ", ", "value = (", ")", "@decorator", "else:", "if True:",
                 "    pass", "def broken(:", "from __future__ import annotations"]
        rng = random.Random(69)
        text = self.TEXT
        for round_number in range(12):
            lines = text.split("\n")
            for _ in range(rng.randint(1, 3)):
                at = rng.randrange(len(lines))
                if rng.random() < 0.3:
                    del lines[at:at + rng.randint(1, 40)]
                else:
                    lines.insert(at, rng.choice(edits))
            text = "\n".join(lines)
            TolvaneEditorParser.prepare(1, text)
            self.run_ahead(1, rng.randint(0, 40))
            with self.subTest(round=round_number):
                for request, obj in self.requests(text, 2):
                    names = TolvaneEditorParser.complete(1, request, obj, True, False, limit=self.LIMIT)
                    if names is not None:
                        self.assertEqual(names, self.whole(request, obj))
        self.run_ahead(1)
        for request, obj in self.requests(text, 3):
            self.assertEqual(TolvaneEditorParser.complete(1, request, obj, True, False, limit=self.LIMIT),
                             self.whole(request, obj))

    def test_a_kept_parse_holds_few_objects_for_the_garbage_collector(self):
        # Each full collection walks every object the kept parse holds:
        # syntax trees only for the groups visited last, and checkpoints
        # that share the visit's lists.
        nodes = sum(1 for _ in ast.walk(ast.parse(self.TEXT)))
        gc.collect()
        before = len(gc.get_objects())
        TolvaneEditorParser.prepare(1, self.TEXT)
        self.run_ahead(1)
        gc.collect()
        self.assertLess(len(gc.get_objects()) - before, nodes / 4)
        parsed = TolvaneEditorParser._documents[1]
        with_trees = sum(len(group.text) for group in parsed.groups if group.statements is not None)
        longest = max(len(group.text) for group in parsed.groups)
        self.assertLessEqual(with_trees, TolvaneEditorParser.STATEMENT_CHARACTERS + longest)
        references = sum(len(gc.get_referents(state)) for state in parsed.checkpoints.values())
        self.assertLess(references, 8 * len(parsed.checkpoints))
        # What was dropped is parsed again where a request needs it.
        for text, obj in self.requests(self.TEXT, 3):
            self.assertEqual(TolvaneEditorParser.complete(1, text, obj, True, False),
                             self.whole(text, obj))

    def test_a_longer_text_adds_few_objects_for_the_garbage_collector_per_group(self):
        # Each full collection visits every object the kept parse holds and
        # every reference those hold. Beyond the syntax trees of the groups
        # visited last, which stay as many, a longer text adds a few per
        # statement group, also where it repeats classes that derive from
        # classes of the same name.
        def walked():
            gc.collect()
            objects = gc.get_objects()
            return len(objects) + sum(len(gc.get_referents(item)) for item in objects)
        counts = []
        for copies in (2, 4):
            TolvaneEditorParser.prepare(1, self.TEXT * copies)
            self.run_ahead(1)
            counts.append((walked(), len(TolvaneEditorParser._documents[1].groups)))
        (shorter, shorter_groups), (longer, longer_groups) = counts
        self.assertLess(longer - shorter, 32 * (longer_groups - shorter_groups))
        for text, obj in self.requests(self.TEXT * 4, 4):
            self.assertEqual(TolvaneEditorParser.complete(1, text, obj, True, False),
                             self.whole(text, obj))

    def test_a_released_document_leaves_nothing_for_the_garbage_collector(self):
        # Closing a file frees all its kept parse held, the syntax trees of
        # its groups too, whether its parse ahead is complete or under way.
        for steps in (None, 20):
            with self.subTest(steps=steps):
                TolvaneEditorParser.complete(2, f"import os\n{MARKER} = None\n", "os")
                # Counted from no kept trees, as those of other texts would
                # be dropped for this one's.
                for group in TolvaneEditorParser._groups_with_statements:
                    group.statements = None
                TolvaneEditorParser._groups_with_statements.clear()
                TolvaneEditorParser._characters_with_statements = 0
                gc.collect()
                before = len(gc.get_objects())
                TolvaneEditorParser.prepare(1, self.TEXT)
                self.run_ahead(1, steps)
                TolvaneEditorParser.release(1)
                gc.collect()
                self.assertLess(len(gc.get_objects()) - before, 100)

    # (statement with {number}, whether the visit's state grows with each):
    # long texts of module-level bindings, new names or the same again.
    BINDINGS = [
        ("value_{number} = {number}", True),
        ("import module_{number}", True),
        ("from package import name_{number} as alias_{number}", True),
        ("for item_{number} in items: pass", True),
        ("node = make_node('{number}')", False),
        # The imports list every name bound, again or not.
        ("import module_{number} as bound", True),
    ]

    # Stopped, tracemalloc leaves blocks of its own tables behind, which the
    # sanitized run's leak check reports at exit; the plain run measures.
    @unittest.skipIf("detect_leaks=1" in os.environ.get("ASAN_OPTIONS", ""),
                     "tracemalloc's tables leak at exit under the leak check")
    def test_a_checkpoint_costs_the_same_however_many_names_come_before_it(self):
        # The parse ahead keeps the visit's state every few groups, and a
        # request restores the last one before the group it changed. Taking
        # one must not copy the names bound so far, or the parse ahead of a
        # long text of them is quadratic; restoring one replays about as
        # many writes as there are names.
        def measured(method, costs):
            def measuring(visitor, *args):
                before = tracemalloc.get_traced_memory()[0]
                tracemalloc.reset_peak()
                result = method(visitor, *args)
                costs.append(tracemalloc.get_traced_memory()[1] - before)
                return result
            return measuring
        tracemalloc.start()
        self.addCleanup(tracemalloc.stop)
        for statement, grows in self.BINDINGS:
            with self.subTest(statement=statement):
                lines = [statement.format(number=number) for number in range(4000)]
                text = "\n".join(lines) + "\n"
                request = "\n".join(lines[:-1]) + f"\n{MARKER} = None\n"
                taken, restored = [], []
                with mock.patch.object(TolvaneEditorParser, "_snapshot",
                                       measured(TolvaneEditorParser._snapshot, taken)), \
                        mock.patch.object(TolvaneEditorParser, "_restore",
                                          measured(TolvaneEditorParser._restore, restored)):
                    TolvaneEditorParser.prepare(1, text)
                    self.run_ahead(1)
                    names = TolvaneEditorParser.complete(1, request, None, True, False)
                self.assertEqual(names, self.whole(request, None))
                self.assertGreater(len(taken), 4000 // TolvaneEditorParser.CHECKPOINT_INTERVAL)
                self.assertLess(max(taken), 2048)
                self.assertEqual(len(restored), 1)
                if not grows:
                    self.assertLess(restored[0], 2048)

    # Module-level statements binding their names again and again, by the
    # names they bind: each variable always to a value of the same kind (two
    # kinds make it unknown for good). Names alike but for their case are
    # offered in the order they were first bound.
    REBINDINGS = {
        ("number", "Number", "text"): ["{name} = {number}", "{name} = 'text'", "{name} = 1.5",
                                       "{name} = 2j", "{name}: int = 'annotated'"],
        ("path", "PATH"): ["{name} = os.path", "{name} = os.sep", "{name} = os.environ"],
        ("made", "MADE"): ["{name} = os.getcwd()", "{name} = Made()", "{name} = dict()"],
        ("module", "Module"): ["import os as {name}", "from os import path as {name}",
                               "import re as {name}", "import sys as {name}"],
        ("alias",): ["{name} = number", "{name} = text", "{name} = alias"],
        ("Made",): ["class {name}(module.PathLike):\n    pass"],
        ("function",): ["def {name}(argument):\n    number = []\n    return number"],
    }

    def test_requests_restoring_a_checkpoint_see_the_names_bound_before_it(self):
        # A request visits from the state kept before the first group it
        # changed: the names bound again, in the order first bound, the
        # value each was bound to last and the modules must be those a
        # visit from the start finds.
        rng = random.Random(1112)
        bindings = list(self.REBINDINGS.items())
        lines = ["import os", "number = 0"]
        for number in range(1500):
            names, forms = rng.choice(bindings)
            lines.append(rng.choice(forms).format(name=rng.choice(names), number=number))
        text = "\n".join(lines) + "\n"
        objects = [None] + [name for names, _ in bindings for name in names]
        TolvaneEditorParser.prepare(1, text)
        self.run_ahead(1)
        for request_number in range(10):
            at = rng.randrange(2, len(lines))
            if request_number % 2:
                request = "\n".join(lines[:at] + [f"{MARKER} = None"]) + "\n"
            else:
                # A marker in a function, whose names the visit adds to the
                # module's; the text after it stays.
                probe = ["def probe(first):", "    inner = alias", f"    {MARKER} = None"]
                request = "\n".join(lines[:at] + probe + lines[at:]) + "\n"
            for obj in objects:
                with self.subTest(line=at, obj=obj):
                    self.assertEqual(TolvaneEditorParser.complete(1, request, obj, True, False),
                                     self.whole(request, obj))

    def test_a_request_in_the_middle_visits_only_up_to_its_marker(self):
        # What the text defines after the marker comes from the groups'
        # earlier visit: a request in the middle of a long text visits about
        # as many top-level definitions as one at its end.
        definitions = sum(isinstance(node, (ast.FunctionDef, ast.ClassDef))
                          for node in ast.parse(self.TEXT).body)
        visited = []

        def counting(original):
            def visit(visitor, node):
                if visitor.class_index < 0 and visitor.function_index < 0:
                    visited.append(node)
                return original(visitor, node)
            return visit
        with mock.patch.object(TolvaneEditorParser, "visit_FunctionDef",
                               counting(TolvaneEditorParser.visit_FunctionDef)), \
                mock.patch.object(TolvaneEditorParser, "visit_ClassDef",
                                  counting(TolvaneEditorParser.visit_ClassDef)):
            # Those cut inside a class do not parse: the fallback parses whole.
            for text, obj in filter(self.parses, self.requests(self.TEXT)):
                with self.subTest(line=text[:text.index(MARKER)].count("\n")):
                    TolvaneEditorParser.prepare(1, self.TEXT)
                    self.run_ahead(1)
                    whole = self.whole(text, obj)
                    visited.clear()
                    self.assertEqual(TolvaneEditorParser.complete(1, text, obj, True, False), whole)
                    self.assertLess(len(visited), definitions / 10)

    def test_the_first_request_at_the_cursor_after_a_parse_ahead_visits_only_its_statement(self):
        # The parse ahead keeps the visit's state around the group at the
        # editor's cursor, so the first request there starts from it rather
        # than from the checkpoint before it: on a new line between two
        # top-level definitions, and on one inside a method.
        lines = self.TEXT.split("\n")
        starts = [index for index, line in enumerate(lines) if line.startswith(("class ", "def "))]
        # Methods of top-level classes, where self names an instance.
        methods = [index for index, line in enumerate(lines) if line.startswith("    def ")
                   and lines[max(start for start in starts if start < index)].startswith("class ")]
        places = []
        for at in (starts[len(starts) // 3], starts[len(starts) // 2], starts[-2]):
            # A new line above the definition, the module-level request cut after it.
            text = "\n".join(lines[:at] + [""] + lines[at:])
            request = "\n".join(lines[:at] + [f"{MARKER} = None"]) + "\n"
            places.append((text, "\n".join(lines[:at]) + "\n", request, None))
        for at in (methods[len(methods) // 3], methods[2 * len(methods) // 3]):
            text = "\n".join(lines[:at + 1] + ["        "] + lines[at + 1:])
            request = "\n".join(lines[:at + 1] + [f"        {MARKER} = None"] + lines[at + 1:])
            places.append((text, "\n".join(lines[:at + 1]) + "\n", request, "self"))
        visited = []
        body = TolvaneEditorParser.StatementGroup.body

        def counting_body(group):
            visited.append(group)
            return body(group)
        for document, (text, above, request, obj) in enumerate(places):
            with self.subTest(line=above.count("\n")):
                TolvaneEditorParser.prepare(document, text, cursor=len(above))
                self.run_ahead(document)
                whole = self.whole(request, obj)
                visited.clear()
                with mock.patch.object(TolvaneEditorParser.StatementGroup, "body", counting_body):
                    self.assertEqual(TolvaneEditorParser.complete(document, request, obj, True, False),
                                     whole)
                # The group with the marker, parsed anew; past it only names.
                self.assertEqual(len(visited), 1)
                self.assertIn(MARKER, visited[0].text)

    def test_what_a_request_cuts_off_a_long_kept_parse_is_freed_by_the_calls_after_it(self):
        # A module-level request in the middle of a long text, cut after its
        # marker as the completer cuts it, drops the groups past it: the calls
        # that follow free a bounded share of them each, until none is left.
        def groups_alive():
            return sum(isinstance(item, TolvaneEditorParser.StatementGroup)
                       for item in gc.get_objects())
        text = self.TEXT * 4
        TolvaneEditorParser.prepare(1, text)
        self.run_ahead(1)
        # What earlier tests' requests left to free is not counted here.
        TolvaneEditorParser._dropped.clear()
        lines = text.split("\n")
        at = next(index for index in range(len(lines) // 3, len(lines))
                  if lines[index].startswith(("class ", "def ")))
        request = "\n".join(lines[:at] + [f"{MARKER} = None"]) + "\n"
        whole = self.whole(request, "os")
        before = groups_alive()
        self.assertEqual(TolvaneEditorParser.complete(1, request, "os", True, False), whole)
        kept = len(TolvaneEditorParser._documents[1].groups)
        self.assertLess(kept, before / 2)
        self.assertLess(before - groups_alive(), TolvaneEditorParser.FREED_PER_CALL)
        calls = 0
        while TolvaneEditorParser._dropped and calls < 100:
            freeing = groups_alive()
            self.assertEqual(TolvaneEditorParser.syntax_check_step("no check"), ["lost"])
            self.assertLessEqual(freeing - groups_alive(), TolvaneEditorParser.FREED_PER_CALL)
            calls += 1
        self.assertEqual(len(TolvaneEditorParser._dropped), 0)
        self.assertGreater(calls, 1)
        # Those whose syntax trees are kept go as those of later visits come.
        self.assertLessEqual(groups_alive(),
                             kept + len(TolvaneEditorParser._groups_with_statements))
        self.assertEqual(TolvaneEditorParser.complete(1, request, "os", True, False), whole)
        # A file closed before then leaves nothing for later calls to free.
        TolvaneEditorParser.prepare(1, text)
        self.run_ahead(1)
        TolvaneEditorParser.complete(1, request, "os", True, False)
        self.assertGreater(len(TolvaneEditorParser._dropped), 0)
        TolvaneEditorParser.release(1)
        self.assertEqual(len(TolvaneEditorParser._dropped), 0)
        self.assertLessEqual(groups_alive(), len(TolvaneEditorParser._groups_with_statements))

    def test_a_request_far_from_the_last_one_waits_for_a_parse_ahead(self):
        # All the text between the two markers would be parsed again: the
        # parse ahead of the document's text does it in slices instead.
        TolvaneEditorParser.prepare(1, self.TEXT)
        self.run_ahead(1)
        requests = self.requests(self.TEXT)
        near, far = requests[0], next(request for request in reversed(requests)
                                      if request[1] == "self")
        limit = len(self.TEXT) // (2 * TolvaneEditorParser.FAR_REQUEST_LIMITS)
        self.assertEqual(TolvaneEditorParser.complete(1, *near, True, False, limit=limit),
                         self.whole(*near))
        self.assertIsNone(TolvaneEditorParser.complete(1, *far, True, False, limit=limit))
        TolvaneEditorParser.prepare(1, self.TEXT)
        self.run_ahead(1)
        self.assertEqual(TolvaneEditorParser.complete(1, *far, True, False, limit=limit),
                         self.whole(*far))

    def test_requests_anywhere_offer_what_a_whole_parse_offers(self):
        # Members of classes defined after the marker, names bound in
        # functions, async functions and control flow past it, a base class
        # written as a call: each as a whole parse of the same text finds it.
        tail = source("""
            class Later(ArgumentParser):
                later_attribute = 1
                def later_method(self):
                    pass
            async def coroutine():
                import json
                def inner_of_coroutine():
                    pass
            if True:
                import shutil as copier
                class Conditional:
                    pass
            def outer():
                class InFunction:
                    pass
            later = Later()
            """)
        texts = [self.TEXT + tail, self.TEXT + tail + "class Broken(make_base()):\n    pass\n"]
        objects = [None, "self", "os", "Later", "later", "copier", "Later.later_attribute",
                   "self.parser", "Conditional"]
        rng = random.Random(112)
        for document, text in enumerate(texts):
            TolvaneEditorParser.prepare(document, text)
            self.run_ahead(document)
            lines = text.split("\n")
            for _ in range(40):
                at = rng.randrange(1, len(lines))
                indent = lines[at][:len(lines[at]) - len(lines[at].lstrip())]
                request = "\n".join(lines[:at] + [indent + MARKER + " = None"] + lines[at + 1:])
                obj = rng.choice(objects)
                with self.subTest(document=document, line=at, obj=obj):
                    names = TolvaneEditorParser.complete(document, request, obj, True, False)
                    self.assertEqual(names, self.whole(request, obj))


class LongDefinitionTest(unittest.TestCase):
    """A class or function longer than a slice, parsed ahead in pieces: the
    same statement group, syntax tree and positions as its parse whole."""

    LIBRARY = ParseAheadTest.LIBRARY
    FILES = ("_pydecimal.py", "argparse.py", "typing.py", "_collections_abc.py")
    SLICE = TolvaneEditorParser.SLICE_CHARACTERS
    # (definition, whether its pieces give way to a parse of it whole)
    CASES = (
        (source('''
            class Strings:  # a comment after the header
                """The docstring,
            at the first column
                and at the body's.
                """
                text = """
                x = 1
                def inside(self):
                """
                joined = ('a',
                    'b')
                call(1,
                2)
                @decorated
                # between the decorator and its function
                def method(self):
                    return {1:
                2}
                if text:
                    pass
                else:
                    pass
                try:
                    pass
                except ValueError:
                    pass
                finally:
                    pass
                continued = 1 + \\
                    2
                async def coroutine(self):
                    await self.other()
                    yield 1
            # a comment at the first column ends the text

            '''), False),
        (source('''
            def function(first,
                         second=(1, 2)) -> \\
                    int:

                # a comment before the first statement
                nonlocal outer
                return first + second
            '''), False),
        (source('''
            async def coroutine(value):
                class Nested:
                    def method(self):
                        return value
                return await Nested().method()
            '''), False),
        ("class OneLine: pass\n", True),
        ("class Tabs:\n\tx = 1\n\ty = 2\n", True),
        ("class Future:\n    from __future__ import barry_as_FLUFL\n    x = 1 <> 2\n", True),
        ("class Broken:\n    x = 1\n    y = (\n    z = 2\n", True),
        ("class Dedented:\n        x = 1\n    y = 2\n", True),
        ("def header(:\n    pass\n", True),
    )

    @classmethod
    def setUpClass(cls):
        cls.TEXTS = []
        for name in cls.FILES:
            path = os.path.join(cls.LIBRARY, name)
            if not os.path.exists(path):
                raise unittest.SkipTest("Debian's Python 3.11 standard library is not installed")
            with open(path, encoding="utf-8") as file:
                cls.TEXTS.append(file.read())

    def setUp(self):
        TolvaneEditorParser._documents.clear()
        self.addCleanup(TolvaneEditorParser._documents.clear)

    def long_definitions(self):
        """The library's top-level classes and functions longer than a slice."""
        found = []
        for text in self.TEXTS:
            for group in TolvaneEditorParser._split_groups(text):
                if (len(group.text) > self.SLICE
                        and isinstance(group.statements[0], (ast.ClassDef, ast.FunctionDef))
                        and not group.statements[0].decorator_list):
                    found.append(group.text)
        self.assertGreaterEqual(len(found), 3)
        return found

    @staticmethod
    def in_pieces(text, runs):
        """The group of text parsed in pieces with runs of about so many
        characters, or None when the pieces give way to a parse of it whole."""
        with mock.patch.object(TolvaneEditorParser, "SLICE_CHARACTERS", runs):
            pieces = TolvaneEditorParser.LongDefinition.begin(text)
            while pieces is not None:
                done = pieces.step()
                if done is None:
                    return None
                if done:
                    return pieces.group()
        return None

    def assert_as_parsed_whole(self, group, text):
        expected = TolvaneEditorParser._split_groups(text)
        self.assertEqual(len(expected), 1)
        self.assertEqual((group.text, group.own), (expected[0].text, expected[0].own))
        self.assertEqual([ast.dump(node, include_attributes=True) for node in group.statements],
                         [ast.dump(node, include_attributes=True)
                          for node in expected[0].statements])

    def test_pieces_of_any_size_give_the_whole_parse(self):
        rng = random.Random(116)
        for text in self.long_definitions():
            for runs in [self.SLICE] + [rng.randrange(40, 6000) for _ in range(3)]:
                with self.subTest(definition=text[:text.index(":")], runs=runs):
                    group = self.in_pieces(text, runs)
                    self.assertIsNotNone(group)
                    self.assert_as_parsed_whole(group, text)

    def test_pieces_cut_anywhere_or_give_way(self):
        for text, gives_way in self.CASES:
            for runs in range(1, 60, 3):
                with self.subTest(definition=text[:text.index(":")], runs=runs):
                    group = self.in_pieces(text, runs)
                    if gives_way:
                        self.assertIsNone(group)
                    else:
                        self.assertIsNotNone(group)
                        self.assert_as_parsed_whole(group, text)

    def test_no_slice_parses_a_long_definition_at_once(self):
        # Not typing.py: its parse ahead stops where the visit fails.
        text = "".join(text for name, text in zip(self.FILES, self.TEXTS) if name != "typing.py")
        parsed = []
        original = ast.parse

        def counting_parse(text, *args, **kwargs):
            parsed.append(len(text))
            return original(text, *args, **kwargs)
        TolvaneEditorParser.prepare(0, text)
        ahead = TolvaneEditorParser._documents[0].ahead
        with mock.patch("ast.parse", side_effect=counting_parse):
            while ahead.step():
                pass
        self.assertLessEqual(max(parsed), 2 * self.SLICE)
        self.assertLessEqual(sum(parsed), 2 * len(text))
        groups = TolvaneEditorParser._split_groups(text)
        self.assertEqual([group.text for group in ahead.groups], [group.text for group in groups])
        self.assertEqual([ast.dump(ast.Module(group.body(), [])) for group in ahead.groups],
                         [ast.dump(ast.Module(group.statements, [])) for group in groups])


if __name__ == "__main__":
    unittest.main()
