"""Maya's OpenMayaAnim API module (empty in the stand-in)."""
