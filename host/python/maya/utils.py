"""Utilities of Maya's Python."""

import _te2host


def executeDeferred(fn, *args, **kwargs):  # pylint: disable=invalid-name
    """Runs a callable (with its arguments) or a string of Python code on the
    main thread once Maya is idle. May be called from any thread."""
    _te2host.execute_deferred(fn, args, kwargs or None)
