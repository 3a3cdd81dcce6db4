"""Maya's OpenMayaUI API module (empty in the stand-in)."""
