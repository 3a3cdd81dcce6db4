"""Helpers the Tolvane Editor 2 plug-in calls in Maya's Python.

Run once in Maya's main namespace when the plug-in loads; the plug-in then calls
the class by its bare name.
"""
import keyword
import os
import sys

import maya.cmds
import maya.mel


class TolvaneEditorHelpers(object):
    # Names in sys.modules when the module state was last snapshot; None until
    # the first snapshot.
    module_names = None

    @classmethod
    def list_keywords(cls):
        words = list(keyword.kwlist)
        for word in ("True", "False", "None"):
            if word not in words:
                words.append(word)
        return words

    @classmethod
    def list_builtins(cls):
        # In Maya's main namespace __builtins__ is the builtins module itself.
        return dir(__builtins__)

    @classmethod
    def python_version(cls):
        version = sys.version_info
        return "{0}.{1}.{2}".format(version.major, version.minor, version.micro)

    @classmethod
    def get_python_path_str(cls):
        return os.pathsep.join(sys.path)

    @classmethod
    def print_python_path(cls):
        print("\nsys.path:")
        for path in sys.path:
            print(path)

    @classmethod
    def print_python_environ(cls):
        print("\nos.environ")
        for key in sorted(os.environ):
            print("{0}: {1}".format(key, os.environ[key]))

    @classmethod
    def print_maya_env_var_paths(cls, env_var):
        quoted = env_var.replace("\\", "\\\\").replace('"', '\\"')
        value = maya.mel.eval('getenv "{0}"'.format(quoted))
        print("\n{0}:".format(env_var))
        for path in value.split(os.pathsep):
            print(path)

    @classmethod
    def update_modules(cls):
        cls.module_names = list(sys.modules.keys())

    @classmethod
    def revert_modules(cls):
        # Modules imported since the snapshot are forgotten, so the next import
        # loads them afresh.
        if cls.module_names is None:
            return
        kept = set(cls.module_names)
        for name in list(sys.modules.keys()):
            if name not in kept:
                del sys.modules[name]
