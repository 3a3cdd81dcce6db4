"""Maya's OpenMayaFX API module (empty in the stand-in)."""
