"""Exports the selected meshes.

TODO: add FBX options
"""
import os, sys
import json as js
from maya import cmds, mel as m
from . import util
from collections import (OrderedDict,
                         defaultdict)


class Exporter(object):
    """One export job."""

    suffix = ".ma"

    def __init__(self, folder):
        self.folder = folder  # TODO: check it exists

    @staticmethod
    def clean_name(name):
        return name.replace(":", "_")

    @classmethod
    def from_selection(cls):
        return cls(os.getcwd())

    def run(self, nodes=(
            "a",
            "b")):
        for node in nodes:
            path = os.path.join(self.folder, node + self.suffix)
            cmds.file(path, exportSelected=True)


def main():
    Exporter.from_selection().run()


if __name__ == "__main__":
    main()
