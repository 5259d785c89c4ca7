"""Spoken lines: `name | text | espeak-ng options`, one a line, spoken by espeak-ng.

    # comment
    options: -v en-us+f3 -s 140 -p 60     the options of the lines below that give none
    voice_great_job | Great job! |
    voice_yay       | Yay! You did it! | -p 70

Options allowed: -v voice, -s speed (words a minute), -p pitch (0-99), -a amplitude,
-g gap between words (10 ms units). The speech is trimmed of silence, made a little
brighter and normalised like every clip.
"""

import re
import shlex
import subprocess

import numpy as np

from . import codec, dsp
from .errors import BakeError
from .lines import strip_comment

NAME_RE = re.compile(r"^[a-z][a-z0-9_]*$")
OPTION_LIMITS = {"-s": (80, 260), "-p": (0, 99), "-a": (10, 200), "-g": (0, 50)}
ESPEAK = "espeak-ng"


def _options(path, number, text):
    try:
        words = shlex.split(text)
    except ValueError as e:
        raise BakeError(path, number, f"cannot read the options: {e}")
    if len(words) % 2:
        raise BakeError(path, number, f"options come in pairs like -s 140, not {text!r}")
    out = []
    for flag, value in zip(words[::2], words[1::2]):
        if flag == "-v":
            if not re.match(r"^[A-Za-z0-9_+-]+$", value):
                raise BakeError(path, number, f"{value!r} is not an espeak-ng voice name")
        elif flag in OPTION_LIMITS:
            lo, hi = OPTION_LIMITS[flag]
            if not value.isdigit() or not lo <= int(value) <= hi:
                raise BakeError(path, number, f"{flag} takes a whole number from {lo} to {hi}, "
                                f"not {value!r}")
        else:
            raise BakeError(path, number, f"unknown option {flag!r}; allowed: -v -s -p -a -g")
        out += [flag, value]
    return out


def parse(path, text):
    """Reads voice.txt; returns a list of (name, text, options, line). Raises BakeError."""
    lines = []
    defaults = []
    seen = {}
    for number, raw in enumerate(text.splitlines(), start=1):
        body = strip_comment(raw)
        if not body:
            continue
        if body.startswith("options:"):
            defaults = _options(path, number, body[len("options:"):])
            continue
        parts = [p.strip() for p in body.split("|")]
        if len(parts) not in (2, 3):
            raise BakeError(path, number, "a voice line is 'name | text | options' (options may "
                            "be left empty)")
        name, said = parts[0], parts[1]
        if not NAME_RE.match(name):
            raise BakeError(path, number, f"clip names are lower_snake_case, not {name!r}")
        if name in seen:
            raise BakeError(path, number, f"{name!r} is already said on line {seen[name]}")
        if not said:
            raise BakeError(path, number, f"{name!r} has no text to say")
        opts = _options(path, number, parts[2]) if len(parts) == 3 and parts[2] else defaults
        seen[name] = number
        lines.append((name, said, opts, number))
    return lines


def render(said, options):
    """Mono samples of one spoken line, trimmed and brightened (not yet normalised)."""
    run = subprocess.run([ESPEAK, "--stdout", *options], input=said.encode(), capture_output=True)
    if run.returncode != 0 or len(run.stdout) < 100:
        raise RuntimeError(f"espeak-ng failed on {said!r}: {run.stderr.decode(errors='replace')}")
    x = codec.decode_pcm(run.stdout)
    x = dsp.apply_resp(x, lambda f: dsp.highpass_resp(90)(f) * dsp.shelf_resp(2500, 2.5)(f))
    # Trim to the speech, keeping a breath of room either side.
    loud = np.nonzero(np.abs(x) > dsp.peak(x) * 10 ** (-40 / 20))[0]
    pad = int(0.03 * dsp.RATE)
    start = max(0, loud[0] - pad)
    end = min(len(x), loud[-1] + 1 + pad)
    return dsp.fade_edges(x[start:end].copy(), 0.01)
