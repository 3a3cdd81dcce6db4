"""scripts/check-layers on trees made for the test and on a copy of this one
with includes planted against the layers."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "check-layers")


def run(*arguments):
    """The script's exit code and what it printed, one breach a line."""
    done = subprocess.run([sys.executable, "-I", SCRIPT, *arguments], capture_output=True, text=True, check=False)
    return done.returncode, done.stdout.splitlines()


def product_folders():
    with open(os.path.join(ROOT, "cmake", "Layers.txt"), encoding="utf-8") as table:
        return [line.split()[1] for line in table if line.strip() and not line.startswith("#")]


class Tree:
    """A temporary tree of product sources, written from {path: text}."""

    def __init__(self, files):
        self.directory = tempfile.TemporaryDirectory()
        self.root = self.directory.name
        for path, text in files.items():
            self.write(path, text)

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)

    def check(self):
        return run(self.root)


def copy_of_this_tree():
    """The product folders of this repository, copied."""
    tree = Tree({})
    for folder in product_folders():
        source = os.path.join(ROOT, folder)
        if not os.path.isdir(source):
            continue
        target = os.path.join(tree.root, folder)
        os.makedirs(target, exist_ok=True)
        for name in os.listdir(source):
            if os.path.isfile(os.path.join(source, name)):
                shutil.copy(os.path.join(source, name), target)
    return tree


def plant(tree, path, include):
    """Appends the include to the file; its line number."""
    full = os.path.join(tree.root, path)
    with open(full, encoding="utf-8") as text:
        lines = text.read().splitlines()
    lines.append(include)
    with open(full, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
    return len(lines)


class PlantedIncludes(unittest.TestCase):
    def test_a_bridge_source_including_the_window_is_reported(self):
        tree = copy_of_this_tree()
        _, before = tree.check()
        line = plant(tree, "plugin/bridge/HostBridge.cpp", '#include "mainwindow/TolvaneEditor.h"')
        code, after = tree.check()
        self.assertEqual(code, 1)
        self.assertEqual(sorted(set(after) - set(before)), [
            'plugin/bridge/HostBridge.cpp:%d: includes "mainwindow/TolvaneEditor.h": '
            "plugin/bridge/ (layer 0) may not include mainwindow/ (layer 5)" % line])

    def test_a_plugin_source_including_the_stand_ins_runtime_is_reported(self):
        tree = copy_of_this_tree()
        _, before = tree.check()
        line = plant(tree, "plugin/PluginMain.cpp", '#include "runtime/Runtime.h"')
        code, after = tree.check()
        self.assertEqual(code, 1)
        self.assertEqual(sorted(set(after) - set(before)),
                         ['plugin/PluginMain.cpp:%d: includes "runtime/Runtime.h", which is the stand-in Maya' % line])


CLEAN = {
    "plugin/bridge/HostBridge.h": "#pragma once\n#include <maya/MString.h>\n#include <QString>\n",
    "plugin/bridge/HostBridge.cpp": '#include "plugin/bridge/HostBridge.h"\n#include <maya/MGlobal.h>\n',
    "config/Settings.h": '#pragma once\n#include "plugin/bridge/HostBridge.h"\n',
    "config/Settings.cpp": '#include "Settings.h"\n\n#include "moc_Settings.cpp"\n',
    "language/Highlighter.h": '#pragma once\n#include "editor/CodeEditorBlockData.h"\n',
    "editor/CodeEditorBlockData.h": '#pragma once\n#include "config/Settings.h"\n',
    "editor/CodeEditor.h": "#pragma once\n",
    "editor/CodeEditor.cpp": '#include "editor/CodeEditor.h"\n#include "editor/CodeEditorGutter.h"\n'
                             '#include "language/Highlighter.h"\n',
    "editor/CodeEditorGutter.h": "#pragma once\n",
    "editor/CodeEditorGutter.cpp": '#include "editor/CodeEditorGutter.h"\n#include "editor/CodeEditor.h"\n',
    "editor/CodeEditorBlockData.cpp": '#include "editor/CodeEditorBlockData.h"\n',
    "mainwindow/widgets/FlatButton.h": '#pragma once\n#include "config/Settings.h"\n',
    "panels/OutlinePanel.h": '#pragma once\n#include "mainwindow/widgets/FlatButton.h"\n',
    "dialogs/AboutDialog.h": '#pragma once\n#include "panels/OutlinePanel.h"\n',
    "mainwindow/TolvaneEditor.h": '#pragma once\n#include "dialogs/AboutDialog.h"\n#include "editor/CodeEditor.h"\n',
    "plugin/PluginMain.cpp": '#include "mainwindow/TolvaneEditor.h"\n#include "bridge/HostBridge.h"\n'
                             "#include <maya/MFnPlugin.h>\n",
    "notes/ignored.cpp": '#include "runtime/Runtime.h"\n',
}


class Rules(unittest.TestCase):
    def breaches(self, extra):
        files = dict(CLEAN)
        files.update(extra)
        code, lines = Tree(files).check()
        self.assertEqual(code, 1 if lines else 0)
        return lines

    def test_a_tree_that_includes_only_downwards_passes(self):
        self.assertEqual(self.breaches({}), [])

    def test_each_include_against_the_layers_is_reported_with_its_line(self):
        self.assertEqual(self.breaches({
            "config/Colors.cpp": '#include "config/Settings.h"\n\n#include "mainwindow/widgets/FlatButton.h"\n',
            "mainwindow/widgets/TabBar.cpp": '// bar\n#include "mainwindow/TolvaneEditor.h"\n',
            "language/Words.cpp": '#include "plugin/PluginMain.h"\n',
        }), [
            'config/Colors.cpp:3: includes "mainwindow/widgets/FlatButton.h": '
            "config/ (layer 1) may not include mainwindow/widgets/ (layer 3)",
            'language/Words.cpp:1: includes "plugin/PluginMain.h": language/ (layer 2) may not include plugin/ (layer 6)',
            'mainwindow/widgets/TabBar.cpp:2: includes "mainwindow/TolvaneEditor.h": '
            "mainwindow/widgets/ (layer 3) may not include mainwindow/ (layer 5)",
        ])

    def test_only_the_plugin_and_its_bridge_include_mayas_headers(self):
        self.assertEqual(self.breaches({
            "editor/Probe.cpp": "#include <QString>\n#include <maya/MGlobal.h>\n",
            "config/Probe.cpp": '#include "maya/MString.h"\n',
        }), [
            'config/Probe.cpp:1: includes <maya/MString.h>; only plugin/bridge/ and plugin/ include Maya\'s headers',
            "editor/Probe.cpp:2: includes <maya/MGlobal.h>; only plugin/bridge/ and plugin/ include Maya's headers",
        ])

    def test_nothing_of_the_stand_in_nor_outside_the_product_is_included(self):
        self.assertEqual(self.breaches({
            "plugin/Probe.cpp": '#include "te2host/StandIn.h"\n#include <te2host/Recorder.h>\n'
                                '#include "host/include/te2host/StandIn.h"\n#include "tests/support/MelRun.h"\n'
                                '#include "mel/MelValue.h"\n',
        }), [
            'plugin/Probe.cpp:1: includes "te2host/StandIn.h", which is the stand-in Maya',
            "plugin/Probe.cpp:2: includes <te2host/Recorder.h>; the product includes its own headers in quotes "
            "and nothing of the stand-in",
            'plugin/Probe.cpp:3: includes "host/include/te2host/StandIn.h", which is the stand-in Maya',
            'plugin/Probe.cpp:4: includes "tests/support/MelRun.h", which is no product folder',
            'plugin/Probe.cpp:5: includes "mel/MelValue.h", which is the stand-in Maya',
        ])

    def test_classes_of_one_layer_in_a_circle_are_reported(self):
        self.assertEqual(self.breaches({
            "config/UserDirectories.h": "#pragma once\n",
            "config/UserDirectories.cpp": '#include "config/UserDirectories.h"\n#include "config/Settings.h"\n',
            "config/Settings.cpp": '#include "Settings.h"\n#include "UserDirectories.h"\n\n#include "moc_Settings.cpp"\n',
            "language/Words.cpp": '#include "editor/Lines.h"\n',
            "editor/Lines.h": "#pragma once\n",
            "editor/Lines.cpp": '#include "language/Words.h"\n',
            "language/Words.h": "#pragma once\n",
        }), [
            "config/Settings.cpp:2: includes UserDirectories: a circle between Settings, UserDirectories",
            "config/UserDirectories.cpp:2: includes Settings: a circle between Settings, UserDirectories",
            "editor/Lines.cpp:1: includes Words: a circle between Lines, Words",
            "language/Words.cpp:1: includes Lines: a circle between Lines, Words",
        ])


class Table(unittest.TestCase):
    def test_the_architecture_document_shows_the_layers_as_they_are(self):
        code, table = run("--table")
        self.assertEqual(code, 0)
        with open(os.path.join(ROOT, "docs", "architecture.md"), encoding="utf-8") as text:
            document = text.read()
        self.assertIn("\n".join(table) + "\n", document)
        self.assertTrue(all(re.match(r"\| \d \| `", row) for row in table[2:]), table)


if __name__ == "__main__":
    unittest.main()
