"""Sound-effect recipes: a few lines of layers and effects make one clip.

    # comment
    tone  <wave> key=value ...     a pitched layer; wave: sine square triangle saw bell marimba
    noise <colour> key=value ...   a noise layer; colour: white pink brown
    lowpass <hz> | highpass <hz>   filter on the whole clip
    shelf <hz> <db>                high shelf on the whole clip (brightness)
    delay <seconds> <feedback> <mix>   echo on the whole clip
    length <seconds>               total length (default: the end of the last layer and echoes)

Layer keys (all optional):
    at=0.0          start, seconds
    dur=0.1         how long the layer is held before its release, seconds
    env=a,d,s,r     attack, decay (seconds), sustain level (0-1), release (seconds)
    gain=1.0        linear level of the layer
    freq=440 | freq=440->880   Hz, or a glide (tone only)
    note=c5 | note=c5->g5      the same by note name (a4 = 440 Hz)
    notes=c5,e5,g5 every=0.08  an arpeggio: one copy of the layer per note, `every` apart
    glide=exp|lin   shape of a glide (default exp)
    vib=rate,semitones[,fade]  vibrato; with fade (seconds) its depth dies away (a spring)
    decay=0.3       harmonics die away (plucks, mallets), seconds
    bright=12000    harmonics are rolled off above this, Hz
    lowpass=hz highpass=hz     filters on the layer
    band=lo->hi width=1.0      noise only: a band-pass gliding from lo to hi Hz (whooshes)
"""

import zlib

import numpy as np

from . import dsp
from .errors import BakeError
from .lines import Line, midi_hz, note_midi, strip_comment

TONE_KEYS = {"at", "dur", "env", "gain", "freq", "note", "notes", "every", "glide", "vib", "decay",
             "bright", "lowpass", "highpass"}
NOISE_KEYS = {"at", "dur", "env", "gain", "lowpass", "highpass", "band", "width"}


def _glide(line, text, what, by_note):
    ends = text.split("->")
    if len(ends) > 2:
        line.fail(f"{what} glides between two values, not {text!r}")
    hz = []
    for e in ends:
        if by_note and note_midi(e) is None:
            line.fail(f"{what} must be a note name like c5 or f#4, not {e!r}")
        hz.append(line.pitch(e, what))
    return hz


def parse(path, text):
    """Reads a recipe; returns a dict of layers and whole-clip steps. Raises BakeError."""
    recipe = {"layers": [], "post": [], "length": None}
    for number, raw in enumerate(text.splitlines(), start=1):
        body = strip_comment(raw)
        if not body:
            continue
        line = Line(path, number)
        words = body.split()
        verb, args = words[0].lower(), words[1:]
        if verb in ("tone", "noise"):
            recipe["layers"].append(_parse_layer(line, verb, args))
        elif verb in ("lowpass", "highpass"):
            if len(args) != 1:
                line.fail(f"{verb} takes one frequency in Hz")
            recipe["post"].append((verb, line.number_of(args[0], verb, 10.0, 20000.0)))
        elif verb == "shelf":
            if len(args) != 2:
                line.fail("shelf takes a frequency in Hz and a gain in dB")
            recipe["post"].append((verb, line.number_of(args[0], "shelf frequency", 10.0, 20000.0),
                                   line.number_of(args[1], "shelf gain", -24.0, 24.0)))
        elif verb == "delay":
            if len(args) != 3:
                line.fail("delay takes seconds, feedback and mix, e.g. delay 0.12 0.3 0.25")
            recipe["post"].append((verb, line.number_of(args[0], "delay time", 0.001, 2.0),
                                   line.number_of(args[1], "delay feedback", 0.0, 0.95),
                                   line.number_of(args[2], "delay mix", 0.0, 1.0)))
        elif verb == "length":
            if len(args) != 1:
                line.fail("length takes one number of seconds")
            recipe["length"] = line.number_of(args[0], "length", 0.01, 30.0)
        else:
            line.fail(f"unknown step {verb!r}; expected tone, noise, lowpass, highpass, shelf, "
                      "delay or length")
    if not recipe["layers"]:
        raise BakeError(path, 0, "a recipe needs at least one tone or noise layer")
    return recipe


def _parse_layer(line, verb, args):
    if not args or "=" in args[0]:
        kinds = "sine, square, triangle, saw, bell or marimba" if verb == "tone" else \
            "white, pink or brown"
        line.fail(f"{verb} needs its kind first ({kinds})")
    kind = args[0].lower()
    if verb == "tone" and kind not in dsp.WAVES + ("bell", "marimba"):
        line.fail(f"unknown wave {kind!r}; expected sine, square, triangle, saw, bell or marimba")
    if verb == "noise" and kind not in ("white", "pink", "brown"):
        line.fail(f"unknown noise colour {kind!r}; expected white, pink or brown")
    layer = {"verb": verb, "kind": kind, "line": line.number, "at": 0.0, "dur": 0.1,
             "env": (0.005, 0.05, 0.7, 0.05), "gain": 1.0, "freqs": [[440.0]], "every": 0.1,
             "glide": "exp", "vib": None, "decay": None, "bright": dsp.TOP_HZ, "lowpass": None,
             "highpass": None, "band": None, "width": 1.0}
    allowed = TONE_KEYS if verb == "tone" else NOISE_KEYS
    for word in args[1:]:
        key, eq, value = word.partition("=")
        key = key.lower()
        if not eq or not value:
            line.fail(f"expected key=value, not {word!r}")
        if key not in allowed:
            line.fail(f"{verb} has no key {key!r}; it takes {', '.join(sorted(allowed))}")
        if key in ("at", "dur", "every", "decay"):
            layer[key] = line.number_of(value, key, 0.0, 30.0)
        elif key == "gain":
            layer[key] = line.number_of(value, key, 0.0, 4.0)
        elif key in ("bright", "lowpass", "highpass"):
            layer[key] = line.number_of(value, key, 10.0, 20000.0)
        elif key == "width":
            layer[key] = line.number_of(value, key, 0.05, 8.0)
        elif key == "env":
            a, d, s, r = line.numbers(value, "env", 4, 4)
            if s > 1.0:
                line.fail("env sustain level must be between 0 and 1")
            layer[key] = (a, d, s, r)
        elif key in ("freq", "note"):
            layer["freqs"] = [_glide(line, value, key, key == "note")]
        elif key == "notes":
            names = value.split(",")
            for n in names:
                if note_midi(n) is None:
                    line.fail(f"notes must be note names like c5,e5,g5; {n!r} is not one")
            layer["freqs"] = [[midi_hz(note_midi(n))] for n in names]
        elif key == "glide":
            if value not in ("exp", "lin"):
                line.fail(f"glide is exp or lin, not {value!r}")
            layer[key] = value
        elif key == "vib":
            layer[key] = line.numbers(value, "vib", 2, 3)
        elif key == "band":
            layer[key] = [line.number_of(v, "band", 20.0, 20000.0) for v in value.split("->")]
            if len(layer[key]) > 2:
                line.fail("band glides between two frequencies, e.g. band=300->3000")
    return layer


def _seed(name, line):
    return zlib.crc32(f"{name}:{line}".encode())


def _render_layer(name, layer):
    a, d, s, r = layer["env"]
    gate = max(1, int(round(layer["dur"] * dsp.RATE)))
    env = dsp.adsr(gate, a, d, s, r)
    n = len(env)
    out = []
    for i, freqs in enumerate(layer["freqs"]):
        if layer["verb"] == "noise":
            rng = np.random.default_rng(_seed(name, layer["line"]) + i)
            x = dsp.noise(rng, n, layer["kind"])
            if layer["band"]:
                lo, hi = layer["band"][0], layer["band"][-1]
                x = dsp.band_sweep(x, lo, hi, layer["width"])
        else:
            t = np.arange(n) / dsp.RATE
            f0, f1 = freqs[0], freqs[-1]
            span = max(layer["dur"], 1e-3)
            pos = np.clip(t / span, 0.0, 1.0)
            f = f0 * (f1 / f0) ** pos if layer["glide"] == "exp" else f0 + (f1 - f0) * pos
            if layer["vib"]:
                rate, depth = layer["vib"][0], layer["vib"][1]
                fade = np.exp(-t / layer["vib"][2]) if len(layer["vib"]) == 3 and \
                    layer["vib"][2] > 0 else 1.0
                f = f * 2.0 ** (depth * fade * np.sin(2 * np.pi * rate * t) / 12.0)
            kind = layer["kind"]
            if kind in ("bell", "marimba"):
                parts = dsp.BELL_PARTIALS if kind == "bell" else dsp.MARIMBA_PARTIALS
                x = dsp.mallet(parts, f, n, layer["decay"] or 0.5)
            else:
                x = dsp.tone(kind, f, n, layer["bright"], layer["decay"])
        x = x * env * layer["gain"]
        if layer["lowpass"]:
            x = dsp.apply_resp(x, dsp.lowpass_resp(layer["lowpass"]))
        if layer["highpass"]:
            x = dsp.apply_resp(x, dsp.highpass_resp(layer["highpass"]))
        start = layer["at"] + i * layer["every"]
        out.append((int(round(start * dsp.RATE)), x))
    return out


def render(name, recipe):
    """Mono samples of a parsed recipe (not yet normalised)."""
    pieces = []
    for layer in recipe["layers"]:
        pieces += _render_layer(name, layer)
    n = max(s + len(x) for s, x in pieces)
    mix = np.zeros(n)
    for s, x in pieces:
        mix[s : s + len(x)] += x
    for step in recipe["post"]:
        if step[0] == "lowpass":
            mix = dsp.apply_resp(mix, dsp.lowpass_resp(step[1]))
        elif step[0] == "highpass":
            mix = dsp.apply_resp(mix, dsp.highpass_resp(step[1]))
        elif step[0] == "shelf":
            mix = dsp.apply_resp(mix, dsp.shelf_resp(step[1], step[2]))
        elif step[0] == "delay":
            mix = dsp.echo(mix, step[1], step[2], step[3])
    if recipe["length"] is not None:
        want = int(round(recipe["length"] * dsp.RATE))
        mix = np.concatenate([mix, np.zeros(max(0, want - len(mix)))])[:want]
    else:
        mix = trim_tail(mix)
    return dsp.fade_edges(mix, 0.002)


def trim_tail(x, floor_db=-60.0):
    """Cuts trailing near-silence (echo repeats that have died away)."""
    p = dsp.peak(x)
    if p == 0:
        return x
    loud = np.nonzero(np.abs(x) > p * 10 ** (floor_db / 20.0))[0]
    end = min(len(x), loud[-1] + 1 + int(0.01 * dsp.RATE))
    return x[:end]
