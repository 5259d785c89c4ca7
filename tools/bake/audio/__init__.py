"""Tiny Jobs sound bake: effects from recipes, voices from espeak-ng, music from scores."""
