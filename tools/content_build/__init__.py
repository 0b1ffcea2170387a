"""Builders for the game's scenes and prefabs (see tools/build_levels.py)."""
