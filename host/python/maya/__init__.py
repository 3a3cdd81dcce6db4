"""The stand-in Maya's Python package."""
