"""Maya's OpenMayaMPx API module (empty in the stand-in)."""
