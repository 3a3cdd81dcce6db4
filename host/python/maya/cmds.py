"""Maya's commands: each attribute runs the MEL command of that name, with
positional arguments as words and keyword arguments as flags."""

import _te2host


def __getattr__(name):
    if name.startswith("__") or not _te2host.has_command(name):
        raise AttributeError(f"module 'maya.cmds' has no attribute '{name}'")

    def command(*args, **kwargs):
        return _te2host.command(name, args, kwargs)

    command.__name__ = name
    command.__qualname__ = name
    return command


def __dir__():
    return sorted(_te2host.command_names())
