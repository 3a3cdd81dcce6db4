"""Running MEL from Python."""

import _te2host


def eval(script):  # pylint: disable=redefined-builtin
    """Runs MEL and returns the value of its last command (None without one)."""
    return _te2host.mel_eval(script)
