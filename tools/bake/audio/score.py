"""Music scores: a tempo, a key, instruments and tracks of notes, synthesised to a clip.

    # comment
    tempo 112            beats (quarter notes) per minute
    meter 4              beats per bar
    key g major          tonic and mode (major or minor); every note must belong to the key
    bars 16              length of the piece; every track must fill exactly this many bars
    loop yes             yes: the clip loops seamlessly; no: it plays once and rings out
    tail 2.5             seconds of ring after the last bar (loop no only; default 2)

    inst <track> <type> key=value ...
        type: sine square triangle saw (held tones), pluck (plucked string), bell, marimba,
              pad (two detuned soft saws), kick snare hat shaker wood (drums)
        vol=0.5          linear level
        pan=0            -1 left .. 1 right
        env=a,d,s,r      envelope of held tones (seconds, sustain level 0-1, seconds)
        gate=0.9         part of each note's length it is held before release
        bright=4000      harmonics are rolled off above this, Hz
        vib=5,0.1        vibrato rate (Hz) and depth (semitones), easing in after 0.15 s
        decay=0.4        pluck and mallet ring time, seconds
        echo=0.75,0.3,0.25   echo after (beats), feedback, mix

    <track>: tokens ...  (lines of a track join up in order)
        c5  f#4  bb3     a note (c4 is middle C); lasts the current length
        c4+e4+g4         a chord
        r                a rest
        x X o            drum hits: normal, accented, soft (drum tracks only)
        :1  :1/2  :3/2   after a note, rest or hit: its length in beats, kept for the next ones
        |                bar line: must fall on the end of a bar
        [ ... ]*4        the tokens between repeated (4 times)

A loop is rendered one bar longer than it is and the ringing past its end (releases,
echoes, decays) is folded back onto its start, so its last sample leads into its first.
"""

import re
import zlib
from fractions import Fraction

import numpy as np

from . import dsp
from .errors import BakeError
from .lines import Line, midi_hz, note_midi, strip_comment

TONED = ("sine", "square", "triangle", "saw")
MELODIC = TONED + ("pluck", "bell", "marimba", "pad")
DRUMS = ("kick", "snare", "hat", "shaker", "wood")
HITS = {"x": 0.75, "X": 1.0, "o": 0.4}

SCALES = {"major": (0, 2, 4, 5, 7, 9, 11), "minor": (0, 2, 3, 5, 7, 8, 10)}
TONIC_RE = re.compile(r"^([a-g])([#b]?)$")
DUR_RE = re.compile(r"^(\d+)(?:/(\d+))?$|^(\d*\.\d+)$")

INST_KEYS = {"vol", "pan", "env", "gate", "bright", "vib", "decay", "echo"}


def _duration(line, text):
    m = DUR_RE.match(text)
    if not m:
        line.fail(f"a length is beats like :1, :1/2 or :1.5, not :{text}")
    if m.group(3):
        value = Fraction(m.group(3))
    else:
        value = Fraction(int(m.group(1)), int(m.group(2) or 1))
    if value <= 0:
        line.fail(f"a length must be more than zero beats, not :{text}")
    return value


def _expand(line, tokens):
    """Expands [ ... ]*N groups (nesting allowed) into a flat token list."""
    out = [[]]
    for tok in tokens:
        if tok == "[":
            out.append([])
        elif tok == "]" or tok.startswith("]*"):
            if len(out) == 1:
                line.fail("']' without a matching '['")
            times = 1
            if tok != "]":
                try:
                    times = int(tok[2:])
                except ValueError:
                    times = 0
                if times < 1:
                    line.fail(f"a repeat is written ]*N with N a whole number, not {tok!r}")
            group = out.pop()
            out[-1].extend(group * times)
        else:
            out[-1].append(tok)
    if len(out) != 1:
        line.fail("'[' without a matching ']' on the same line")
    return out[0]


def parse(path, text):
    """Reads a score; returns a dict with its settings, instruments and note events."""
    head = {"tempo": None, "meter": None, "key": None, "bars": None, "loop": None, "tail": 2.0}
    insts = {}
    tracks = {}  # name -> {"pos": Fraction, "dur": Fraction, "events": [], "last_line": n}
    for number, raw in enumerate(text.splitlines(), start=1):
        body = strip_comment(raw)
        if not body:
            continue
        line = Line(path, number)
        if ":" in body.split()[0] and not body.startswith("inst"):
            name, _, rest = body.partition(":")
            name = name.strip()
            if name not in insts:
                line.fail(f"track {name!r} has no inst line above it")
            _read_track(line, head, insts[name], tracks.setdefault(
                name, {"pos": Fraction(0), "dur": Fraction(1), "events": [], "last_line": 0}),
                rest.split())
            continue
        words = body.split()
        verb, args = words[0].lower(), words[1:]
        if verb == "inst":
            _read_inst(line, insts, args)
        elif verb in ("tempo", "meter", "bars", "tail"):
            if len(args) != 1:
                line.fail(f"{verb} takes one number")
            limits = {"tempo": (40, 200), "meter": (2, 7), "bars": (1, 256), "tail": (0, 10)}[verb]
            value = line.number_of(args[0], verb, *limits)
            if verb in ("meter", "bars") and value != int(value):
                line.fail(f"{verb} must be a whole number")
            head[verb] = int(value) if verb in ("meter", "bars") else value
        elif verb == "key":
            if len(args) != 2 or not TONIC_RE.match(args[0].lower()) or args[1] not in SCALES:
                line.fail("key is a tonic and a mode, e.g. key g major or key a minor")
            tonic = note_midi(args[0].lower() + "4") % 12
            head["key"] = (args[0].lower(), args[1], {(tonic + s) % 12 for s in SCALES[args[1]]})
        elif verb == "loop":
            if args not in (["yes"], ["no"]):
                line.fail("loop is yes or no")
            head["loop"] = args[0] == "yes"
        else:
            line.fail(f"unknown line {verb!r}; expected tempo, meter, key, bars, loop, tail, inst "
                      "or a track line 'name: notes'")
        if head["key"] is None and verb == "inst":
            line.fail("put the key line above the instruments")
    for field in ("tempo", "meter", "key", "bars", "loop"):
        if head[field] is None:
            raise BakeError(path, 0, f"the score has no {field} line")
    if not tracks:
        raise BakeError(path, 0, "the score has no track lines")
    beats = head["bars"] * head["meter"]
    for name, tr in tracks.items():
        if tr["pos"] != beats:
            raise BakeError(path, tr["last_line"],
                            f"track {name!r} lasts {_beats(tr['pos'])} beats but the score is "
                            f"{head['bars']} bars of {head['meter']} = {beats} beats")
    head["insts"] = insts
    head["tracks"] = {n: t["events"] for n, t in tracks.items()}
    return head


def _beats(f):
    return str(f.numerator) if f.denominator == 1 else f"{float(f):g}"


def _read_inst(line, insts, args):
    if len(args) < 2:
        line.fail("inst takes a track name and a type, e.g. inst lead square vol=0.4")
    name, kind = args[0], args[1].lower()
    if not re.match(r"^[a-z][a-z0-9_]*$", name):
        line.fail(f"track names are lower_snake_case, not {name!r}")
    if name in insts:
        line.fail(f"instrument {name!r} is already defined")
    if kind not in MELODIC + DRUMS:
        line.fail(f"unknown instrument type {kind!r}; expected {', '.join(MELODIC + DRUMS)}")
    inst = {"name": name, "kind": kind, "vol": 0.5, "pan": 0.0, "env": (0.01, 0.15, 0.7, 0.12),
            "gate": 0.9, "bright": 5000.0, "vib": None, "decay": 0.5, "echo": None}
    for word in args[2:]:
        key, eq, value = word.partition("=")
        if not eq or key not in INST_KEYS:
            line.fail(f"inst keys are {', '.join(sorted(INST_KEYS))} as key=value, not {word!r}")
        if key == "vol":
            inst[key] = line.number_of(value, key, 0.0, 2.0)
        elif key == "pan":
            inst[key] = line.number_of(value, key, -1.0, 1.0)
        elif key == "gate":
            inst[key] = line.number_of(value, key, 0.05, 1.0)
        elif key == "bright":
            inst[key] = line.number_of(value, key, 100.0, dsp.TOP_HZ)
        elif key == "decay":
            inst[key] = line.number_of(value, key, 0.01, 10.0)
        elif key == "env":
            inst[key] = tuple(line.numbers(value, "env", 4, 4))
            if inst[key][2] > 1.0:
                line.fail("env sustain level must be between 0 and 1")
        elif key == "vib":
            inst[key] = tuple(line.numbers(value, "vib", 2, 2))
        elif key == "echo":
            inst[key] = tuple(line.numbers(value, "echo", 3, 3))
            if inst[key][1] > 0.9:
                line.fail("echo feedback must stay under 0.9")
    insts[name] = inst


def _read_track(line, head, inst, tr, tokens):
    if head["meter"] is None or head["key"] is None:
        line.fail("put the meter and key lines above the tracks")
    drum = inst["kind"] in DRUMS
    tr["last_line"] = line.number
    for tok in _expand(line, tokens):
        if tok == "|":
            if tr["pos"] % head["meter"] != 0:
                line.fail(f"bar line at beat {_beats(tr['pos'])} of track {inst['name']!r} is not "
                          f"at the end of a bar ({head['meter']} beats a bar)")
            continue
        what, _, dur = tok.partition(":")
        if dur:
            tr["dur"] = _duration(line, dur)
        if what == "r":
            pass
        elif drum:
            if what not in HITS:
                line.fail(f"drum track {inst['name']!r} takes hits x, X, o or rests r, not {what!r}")
            tr["events"].append((tr["pos"], tr["dur"], None, HITS[what]))
        else:
            notes = []
            for part in what.split("+"):
                midi = note_midi(part)
                if midi is None:
                    line.fail(f"{part!r} is not a note (like c5, f#4 or bb3), a rest r or a "
                              "length :1/2")
                if midi % 12 not in head["key"][2]:
                    line.fail(f"note {part} is not in the key of {' '.join(head['key'][:2])}")
                notes.append(midi)
            tr["events"].append((tr["pos"], tr["dur"], notes, 1.0))
        tr["pos"] += tr["dur"]


# ---------------------------------------------------------------------------------------------
# Synthesis


def _voice(inst, midi, gate_n, seed):
    """One note (or drum hit) of an instrument, mono, including its release or ring."""
    kind = inst["kind"]
    a, d, s, r = inst["env"]
    if kind in DRUMS:
        return _drum(kind, seed)
    f = midi_hz(midi)
    if kind in TONED or kind == "pad":
        env = dsp.adsr(gate_n, a, d, s, r)
        n = len(env)
        freq = np.full(n, f)
        if inst["vib"]:
            t = np.arange(n) / dsp.RATE
            ease = np.clip((t - 0.15) / 0.3, 0.0, 1.0)
            freq = f * 2.0 ** (inst["vib"][1] * ease * np.sin(2 * np.pi * inst["vib"][0] * t) / 12)
        if kind == "pad":
            cents = 2.0 ** (7.0 / 1200.0)
            x = 0.5 * (dsp.tone("saw", freq * cents, n, inst["bright"]) +
                       dsp.tone("saw", freq / cents, n, inst["bright"]))
        else:
            x = dsp.tone(kind, freq, n, inst["bright"])
        return x * env
    # Struck and plucked: they ring for `decay`, and are damped at the end of the note.
    env = dsp.adsr(gate_n, 0.002, 0.01, 1.0, max(r, 0.05))
    n = len(env)
    if kind == "pluck":
        x = dsp.tone("saw", f, n, inst["bright"], inst["decay"])
    else:
        parts = dsp.BELL_PARTIALS if kind == "bell" else dsp.MARIMBA_PARTIALS
        x = dsp.mallet(parts, f, n, inst["decay"])
    return x * env


def _drum(kind, seed):
    rng = np.random.default_rng(seed)
    if kind == "kick":
        n = int(0.35 * dsp.RATE)
        t = np.arange(n) / dsp.RATE
        f = 48.0 + 80.0 * np.exp(-t / 0.035)
        x = np.sin(dsp.phase_of(f)) * np.exp(-t / 0.12)
        x += 0.15 * dsp.apply_resp(dsp.noise(rng, n), dsp.lowpass_resp(1500)) * np.exp(-t / 0.008)
    elif kind == "snare":
        n = int(0.25 * dsp.RATE)
        t = np.arange(n) / dsp.RATE
        body = np.sin(dsp.phase_of(np.full(n, 190.0))) * np.exp(-t / 0.04)
        hiss = dsp.apply_resp(dsp.noise(rng, n), lambda fr: dsp.highpass_resp(600)(fr) *
                              dsp.lowpass_resp(6000)(fr)) * np.exp(-t / 0.07)
        x = 0.6 * body + 0.45 * hiss
    elif kind == "hat":
        n = int(0.08 * dsp.RATE)
        t = np.arange(n) / dsp.RATE
        x = 0.35 * dsp.apply_resp(dsp.noise(rng, n), lambda fr: dsp.highpass_resp(5000)(fr) *
                                  dsp.lowpass_resp(10000)(fr)) * np.exp(-t / 0.018)
    elif kind == "shaker":
        n = int(0.12 * dsp.RATE)
        t = np.arange(n) / dsp.RATE
        shape = np.minimum(t / 0.015, 1.0) * np.exp(-t / 0.035)
        x = 0.3 * dsp.apply_resp(dsp.noise(rng, n), lambda fr: dsp.highpass_resp(3500)(fr) *
                                 dsp.lowpass_resp(9000)(fr)) * shape
    else:  # wood block
        n = int(0.12 * dsp.RATE)
        t = np.arange(n) / dsp.RATE
        x = 0.7 * np.sin(dsp.phase_of(np.full(n, 1150.0))) * np.exp(-t / 0.025)
        x += 0.3 * np.sin(dsp.phase_of(np.full(n, 2300.0))) * np.exp(-t / 0.012)
    return dsp.fade_edges(x, 0.001)


def render(name, score):
    """Stereo (2, n) samples of a parsed score (not yet normalised); n is exact for a loop."""
    spb = 60.0 / score["tempo"]
    beats = score["bars"] * score["meter"]
    n_main = int(round(beats * spb * dsp.RATE))
    bar_n = int(round(score["meter"] * spb * dsp.RATE))
    spill = max(int(4.0 * dsp.RATE), bar_n) if score["loop"] else int(score["tail"] * dsp.RATE)
    total = n_main + spill
    mix = np.zeros((2, total))
    for tname, events in score["tracks"].items():
        inst = score["insts"][tname]
        dry = np.zeros(total)
        cache = {}
        for pos, dur, notes, vel in events:
            start = int(round(float(pos) * spb * dsp.RATE))
            gate_n = max(1, int(round(float(dur) * spb * inst["gate"] * dsp.RATE)))
            for midi in notes or [None]:
                key = (midi, gate_n, vel)
                if key not in cache:
                    seed = zlib.crc32(f"{name}:{tname}:{vel}".encode())
                    cache[key] = _voice(inst, midi, gate_n, seed) * vel
                x = cache[key]
                end = min(total, start + len(x))
                dry[start:end] += x[: end - start]
        if inst["echo"]:
            ebeats, fb, wet = inst["echo"]
            dry = dsp.echo(dry, ebeats * spb, fb, wet, length=total)
        angle = (inst["pan"] + 1.0) * np.pi / 4.0
        mix[0] += inst["vol"] * np.cos(angle) * dry
        mix[1] += inst["vol"] * np.sin(angle) * dry
    if score["loop"]:
        out = mix[:, :n_main].copy()
        for s in range(n_main, total, n_main):
            chunk = mix[:, s : s + n_main]
            out[:, : chunk.shape[1]] += chunk
        return out
    fade = min(int(1.0 * dsp.RATE), spill)
    if fade > 0:
        mix[:, -fade:] *= 0.5 + 0.5 * np.cos(np.linspace(0.0, np.pi, fade))
    return mix
