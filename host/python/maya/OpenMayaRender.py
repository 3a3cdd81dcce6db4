"""Maya's OpenMayaRender API module (empty in the stand-in)."""
