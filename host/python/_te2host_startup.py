"""Start-up of the stand-in Maya's Python: output streams and the formats of
results and exceptions. Imported once, when the interpreter starts."""

import io
import sys
import threading
import traceback

import _te2host


class MayaOutput(io.TextIOBase):
    """sys.stdout and sys.stderr: each line becomes a display message; the
    runtime flushes what is left when a call ends.

    Threads print at once: each keeps its own unfinished line, so a line is
    sent once, whole, and in the order its thread wrote it. print() writes
    its pieces one by one, and another thread may run in between."""

    def __init__(self, name):
        super().__init__()
        self._name = name
        self._lock = threading.RLock()  # a callback of write may print
        self._pending = {}  # thread ident -> unfinished line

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
        thread = threading.get_ident()
        with self._lock:
            lines = (self._pending.pop(thread, "") + text).split("\n")
            if lines[-1]:
                self._pending[thread] = lines[-1]
            # Sent under the lock, so that a flush from another thread cannot
            # overtake this thread's earlier lines.
            for line in lines[:-1]:
                _te2host.write(line + "\n")
        return len(text)

    def flush(self):
        """Sends this thread's unfinished line, and those of threads that
        ended without finishing theirs."""
        alive = {thread.ident for thread in threading.enumerate()}
        with self._lock:
            for thread in list(self._pending):
                if thread == threading.get_ident() or thread not in alive:
                    _te2host.write(self._pending.pop(thread))


def flush_output():
    """Sends what is left of a line on either stream."""
    for stream in (sys.stdout, sys.stderr):
        if isinstance(stream, MayaOutput):
            stream.flush()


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
