"""Maya's OpenMaya API module (empty in the stand-in)."""
