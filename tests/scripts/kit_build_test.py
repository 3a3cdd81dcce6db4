"""The build against Maya's development kit, configured over a kit laid out for
the test: the stand-in's Maya headers, Debian's Python headers and empty
libraries under the kit's names. What is judged is what CMake makes of it:
the module's link line, the libraries found and the configure messages."""

import os
import re
import shutil
import subprocess
import sysconfig
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PYTHON_INCLUDE = sysconfig.get_paths()["include"]


def make_kit(root, python_headers=True):
    """A kit folder: include/maya, include/Python311/Python (optional), lib/."""
    os.makedirs(os.path.join(root, "include"))
    os.symlink(os.path.join(ROOT, "host", "include", "maya"), os.path.join(root, "include", "maya"))
    if python_headers:
        add_python(root)
    os.makedirs(os.path.join(root, "lib"))
    for name in ("OpenMaya", "OpenMayaUI", "Foundation"):
        open(os.path.join(root, "lib", f"lib{name}.so"), "wb").close()
    return root


def add_python(root):
    os.makedirs(os.path.join(root, "include", "Python311"), exist_ok=True)
    os.symlink(PYTHON_INCLUDE, os.path.join(root, "include", "Python311", "Python"))


def configure(build, *definitions):
    """CMake's exit code and everything it printed."""
    done = subprocess.run(["cmake", "-S", ROOT, "-B", build, "-G", "Ninja",
                           "-DTE2_BUILD_TESTS=OFF", "-DTE2_BUILD_BENCH=OFF", *definitions],
                          capture_output=True, text=True, check=False,
                          env={k: v for k, v in os.environ.items() if k != "MAYA_LOCATION"})
    return done.returncode, done.stdout + done.stderr


def read(path):
    with open(path, encoding="utf-8") as file:
        return file.read()


def module_link_line(build):
    text = read(os.path.join(build, "build.ninja"))
    match = re.search(r"^build plug-ins/TolvaneEditor2\.so:.*?(?=^$)", text, re.M | re.S)
    return match.group(0) if match else ""


class Configure(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.addCleanup(self.directory.cleanup)
        self.root = self.directory.name
        self.build = os.path.join(self.root, "build")

    def test_module_links_the_kit_and_not_python(self):
        kit = make_kit(os.path.join(self.root, "kit"))
        code, output = configure(self.build, f"-DMAYA_DEVKIT={kit}")
        self.assertEqual(code, 0, output)
        link = module_link_line(self.build)
        self.assertIn("libOpenMaya.so", link)
        self.assertIn("libFoundation.so", link)
        # Maya's process holds the interpreter: the module leaves it unresolved.
        self.assertNotRegex(link, r"libpython|-lpython", "the module links Python")
        # Nothing of the stand-in, the tests or QtTest is configured.
        self.assertFalse(os.path.exists(os.path.join(self.build, "host")))
        self.assertNotIn("Qt6Test", read(os.path.join(self.build, "CMakeCache.txt")))

    def test_python_headers_are_found_under_maya_location(self):
        kit = make_kit(os.path.join(self.root, "kit"), python_headers=False)
        code, output = configure(self.build, f"-DMAYA_DEVKIT={kit}")
        self.assertNotEqual(code, 0, "a kit without Python's headers must not configure")
        self.assertIn("MAYA_PYTHON_INCLUDE_DIR", output)

        location = os.path.join(self.root, "maya")
        os.makedirs(os.path.join(location, "lib"))
        add_python(location)
        shutil.rmtree(self.build)
        code, output = configure(self.build, f"-DMAYA_DEVKIT={kit}", f"-DMAYA_LOCATION={location}")
        self.assertEqual(code, 0, output)
        cache = read(os.path.join(self.build, "CMakeCache.txt"))
        self.assertIn(f"MAYA_PYTHON_INCLUDE_DIR:PATH={location}/include/Python311/Python", cache)

    def test_a_qt_other_than_maya_s_is_named_at_configure(self):
        kit = make_kit(os.path.join(self.root, "kit"))
        code, output = configure(self.build, f"-DMAYA_DEVKIT={kit}")
        self.assertEqual(code, 0, output)
        version = re.search(r"with Qt ([0-9.]+)", output).group(1)
        named = "Maya 2026 runs Qt 6.5" in " ".join(output.split())
        self.assertEqual(named, not version.startswith("6.5."), f"Qt {version}: {output}")

if __name__ == "__main__":
    unittest.main()
