"""Start-up of the stand-in Maya's Python: output streams and the formats of
results and exceptions. Imported once, when the interpreter starts."""

import io
import sys
import traceback

import _te2host


class MayaOutput(io.TextIOBase):
    """sys.stdout and sys.stderr: every write is a display message."""

    def __init__(self, name):
        super().__init__()
        self._name = name

    @property
    def name(self):
        return self._name

    @property
    def encoding(self):
        return "utf-8"

    def writable(self):
        return True

    def isatty(self):
        return False

    def write(self, text):
        if not isinstance(text, str):
            raise TypeError(f"write() argument must be str, not {type(text).__name__}")
        if text:
            _te2host.write(text)
        return len(text)


class NoPymel:
    """This Maya has no PyMEL: importing it fails as it would there."""

    @staticmethod
    def find_spec(name, path=None, target=None):  # pylint: disable=unused-argument
        if name == "pymel" or name.startswith("pymel."):
            raise ModuleNotFoundError(f"No module named '{name}'", name=name)
        return None


def format_exception(exc):
    """(message, traceback text) of an exception, as Maya reports them."""
    lines = traceback.format_exception_only(type(exc), exc)
    message = lines[-1].strip() if lines else type(exc).__name__
    trace = "".join(traceback.format_exception(type(exc), exc, exc.__traceback__))
    return message, trace


def result_text(value):
    """The text of a result message."""
    return value if isinstance(value, str) else repr(value)


sys.stdout = MayaOutput("<stdout>")
sys.stderr = MayaOutput("<stderr>")
# Nothing to read: interactive help() and input() see the end of input.
sys.stdin = io.StringIO()
sys.meta_path.insert(0, NoPymel())
