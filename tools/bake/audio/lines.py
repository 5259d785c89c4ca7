"""Reading source files line by line, with complaints that name the file and the line."""

import re

import numpy as np

from .errors import BakeError

_COMMENT = re.compile(r"(^|\s)#.*$")


def strip_comment(raw):
    """The line without its comment: a # at the start or after a space (f#4 is a note)."""
    return _COMMENT.sub("", raw).strip()


NOTE_RE = re.compile(r"^([a-g])([#b]?)(-?\d)$")
_SEMITONE = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}


def note_midi(name):
    """MIDI number of a note name like c4, f#5, bb3 (c4 = 60); None if it is not one."""
    m = NOTE_RE.match(name.lower())
    if not m:
        return None
    acc = {"#": 1, "b": -1, "": 0}[m.group(2)]
    return 12 * (int(m.group(3)) + 1) + _SEMITONE[m.group(1)] + acc


def midi_hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


class Line:
    """One recipe line being read: knows where it is, so every complaint names file and line."""

    def __init__(self, path, number):
        self.path = path
        self.number = number

    def fail(self, message):
        raise BakeError(self.path, self.number, message)

    def number_of(self, text, what, lo=None, hi=None):
        try:
            v = float(text)
        except ValueError:
            self.fail(f"{what} must be a number, not {text!r}")
        if not np.isfinite(v) or (lo is not None and v < lo) or (hi is not None and v > hi):
            self.fail(f"{what} must be between {lo} and {hi}, not {text}")
        return v

    def numbers(self, text, what, count_min, count_max):
        parts = text.split(",")
        if not count_min <= len(parts) <= count_max:
            want = count_min if count_min == count_max else f"{count_min} to {count_max}"
            self.fail(f"{what} takes {want} comma-separated numbers, not {text!r}")
        return [self.number_of(p, what, 0.0) for p in parts]

    def pitch(self, text, what):
        """Hz of a frequency or note name."""
        midi = note_midi(text)
        if midi is not None:
            return midi_hz(midi)
        return self.number_of(text, what, 1.0, 20000.0)
