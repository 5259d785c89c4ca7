"""Tests of the sound bake (tools/bake/bake_audio.py): run with /usr/bin/python3 -m unittest.

The real assets are baked once into a temporary folder; the clips are then decoded and
checked by number, since nobody here can listen: lengths, peaks, loudness, loop seams,
determinism, and the file:line report of faulty sources.
"""

import json
import os
import re
import subprocess
import sys
import tempfile
import textwrap
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BAKE = os.path.join(ROOT, "tools", "bake", "bake_audio.py")
ASSETS = os.path.join(ROOT, "assets", "audio")
sys.path.insert(0, os.path.join(ROOT, "tools", "bake"))

import numpy as np  # noqa: E402

from audio import codec, dsp, score  # noqa: E402

PYTHON = "/usr/bin/python3"
_tmp = None
OUT = None
MANIFEST = None


def bake(assets, out, *extra):
    return subprocess.run([PYTHON, BAKE, "--assets", assets, "--out", out, *extra],
                          capture_output=True, text=True)


def setUpModule():
    global _tmp, OUT, MANIFEST
    _tmp = tempfile.TemporaryDirectory(prefix="tj_bake_audio_")
    OUT = os.path.join(_tmp.name, "baked")
    run = bake(ASSETS, OUT)
    if run.returncode != 0:
        raise RuntimeError(f"the bake failed:\n{run.stderr}")
    with open(os.path.join(OUT, "audio.json"), encoding="utf-8") as f:
        MANIFEST = json.load(f)


def tearDownModule():
    _tmp.cleanup()


def clips():
    return {c["name"]: c for c in MANIFEST["clips"]}


def samples(clip):
    return codec.decode(os.path.join(OUT, clip["file"])).astype(np.float64)


def probe(path, entries):
    run = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "a:0", "-show_entries",
                          f"stream={entries}", "-of", "json", path],
                         capture_output=True, text=True, check=True)
    return json.loads(run.stdout)["streams"][0]


class ManifestTest(unittest.TestCase):
    # The clips the game loads by name: kind, loops, and a sensible length range in seconds.
    EXPECTED = {
        "button": ("sfx", False, 0.03, 0.4), "fail": ("sfx", False, 0.3, 1.5),
        "collect": ("sfx", False, 0.2, 1.5), "drop": ("sfx", False, 0.05, 0.6),
        "pop": ("sfx", False, 0.05, 0.8), "launch": ("sfx", False, 0.3, 1.5),
        "win": ("sfx", False, 2.0, 4.0), "tick": ("sfx", False, 0.03, 0.5),
        "correct": ("sfx", False, 0.2, 1.5), "whoosh": ("sfx", False, 0.3, 1.5),
        "sparkle": ("sfx", False, 0.2, 1.5),
        "voice_great_job": ("voice", False, 0.3, 3.0), "voice_well_done": ("voice", False, 0.3, 3.0),
        "voice_super": ("voice", False, 0.3, 3.0), "voice_yay": ("voice", False, 0.3, 3.0),
        "voice_awesome": ("voice", False, 0.3, 3.0),
        "music_home": ("music", False, 30.0, 45.0), "music_select": ("music", True, 20.0, 40.0),
        "music_game_1": ("music", True, 20.0, 40.0), "music_game_2": ("music", True, 20.0, 40.0),
        "music_game_3": ("music", True, 20.0, 40.0),
    }

    def test_every_clip_the_game_loads_is_there_with_its_kind_loop_and_length(self):
        have = clips()
        for name, (kind, loop, lo, hi) in self.EXPECTED.items():
            with self.subTest(clip=name):
                self.assertIn(name, have)
                c = have[name]
                self.assertEqual(set(c), {"name", "file", "seconds", "kind", "loop"})
                self.assertEqual((c["kind"], c["loop"], c["file"]), (kind, loop, f"audio/{name}.ogg"))
                self.assertTrue(lo <= c["seconds"] <= hi, f"{name} lasts {c['seconds']} s")

    def test_seconds_match_the_encoded_files(self):
        for c in MANIFEST["clips"]:
            with self.subTest(clip=c["name"]):
                info = probe(os.path.join(OUT, c["file"]), "codec_name,sample_rate,channels,duration")
                self.assertEqual(info["codec_name"], "vorbis")
                self.assertEqual(int(info["sample_rate"]), 44100)
                self.assertEqual(int(info["channels"]), 2 if c["kind"] == "music" else 1)
                self.assertAlmostEqual(c["seconds"], float(info["duration"]), delta=0.0015)
                decoded = samples(c).shape[1] / dsp.RATE
                self.assertAlmostEqual(c["seconds"], decoded, delta=0.0015)

    def test_manifest_is_sorted_and_the_folder_holds_only_its_clips(self):
        names = [c["name"] for c in MANIFEST["clips"]]
        self.assertEqual(names, sorted(names))
        for n in names:
            self.assertRegex(n, r"^[a-z][a-z0-9_]*$")
        self.assertEqual(sorted(os.listdir(os.path.join(OUT, "audio"))),
                         sorted(n + ".ogg" for n in names))


class LevelTest(unittest.TestCase):
    def test_no_clipping_no_dc_and_sound_at_both_ends_of_the_range(self):
        for c in MANIFEST["clips"]:
            with self.subTest(clip=c["name"]):
                x = samples(c)
                top = dsp.db(dsp.peak(x))
                self.assertLess(top, -1.0, "peak at or over -1 dBFS")
                self.assertGreater(top, -12.0, "far too quiet")
                self.assertLess(float(np.max(np.abs(x.mean(axis=1)))), 2e-3, "DC offset")
                if not c["loop"]:
                    # One-shots start and end in silence, so they never click on or off.
                    self.assertLess(float(np.max(np.abs(x[:, [0, -1]]))), 0.01)

    def test_loudness_as_an_independent_meter_reads_it(self):
        # ffmpeg's EBU R128 meter, not ours: music at -16 LUFS, longer effects and voices at
        # -14 LUFS unless the peak ceiling held them lower (never louder).
        for c in MANIFEST["clips"]:
            if c["seconds"] < 0.5:
                continue  # shorter than the meter's 400 ms gating blocks can judge
            with self.subTest(clip=c["name"]):
                run = subprocess.run(["ffmpeg", "-hide_banner", "-nostats", "-i",
                                      os.path.join(OUT, c["file"]), "-af", "ebur128", "-f", "null",
                                      "-"], capture_output=True, text=True, check=True)
                lufs = float(re.findall(r"I:\s+(-?[\d.]+) LUFS", run.stderr)[-1])
                if c["kind"] == "music":
                    self.assertAlmostEqual(lufs, -16.0, delta=1.0)
                else:
                    self.assertTrue(-20.0 <= lufs <= -13.0, f"{lufs} LUFS")


class LoopTest(unittest.TestCase):
    @staticmethod
    def seam_report(x):
        """(jump at the seam, largest neighbouring step within 64 samples of it)."""
        jump = float(np.max(np.abs(x[:, 0] - x[:, -1])))
        near = np.concatenate([x[:, -65:], x[:, :65]], axis=1)
        steps = np.abs(np.diff(near, axis=1))
        steps = np.delete(steps, 64, axis=1)  # the seam itself
        return jump, float(np.max(steps))

    def test_every_loop_flows_from_its_last_sample_into_its_first(self):
        loops = [c for c in MANIFEST["clips"] if c["loop"]]
        self.assertGreaterEqual(len(loops), 4)
        for c in loops:
            with self.subTest(clip=c["name"]):
                x = samples(c)
                jump, local = self.seam_report(x)
                self.assertLessEqual(jump, 1.5 * local + 0.005,
                                     f"seam jumps {jump:.4f}, neighbours step {local:.4f}")
                # Both ends match the same music played twice in a row (rendered afresh,
                # not looped): the start carries the ringing of the end, nothing is lost.
                with open(os.path.join(ASSETS, "music", c["name"] + ".score")) as f:
                    parsed = score.parse(c["name"], f.read())
                twice = dict(parsed, loop=False, tail=0.0, bars=2 * parsed["bars"])
                beats = parsed["bars"] * parsed["meter"]
                twice["tracks"] = {t: ev + [(p + beats, d, n, v) for p, d, n, v in ev]
                                   for t, ev in parsed["tracks"].items()}
                # Compared below 3 kHz, where the codec's own error is far below a lost tail.
                lows = dsp.lowpass_resp(3000.0, order=4)
                ref = dsp.apply_resp(score.render(c["name"], twice), lows)
                x = dsp.apply_resp(x, lows, circular=True)
                n, w = x.shape[1], int(0.1 * dsp.RATE)
                level = dsp.db(np.sqrt(np.mean(x**2)))
                for part, got, want in (("start", x[:, :w], ref[:, n:n + w]),
                                        ("end", x[:, -w:], ref[:, n - w:n])):
                    gain = np.sum(got * want) / np.sum(want * want)
                    err = dsp.db(np.sqrt(np.mean((got - gain * want) ** 2))) - level
                    self.assertLess(err, -20.0, f"the {part} strays from the music ({err:.1f} dB)")

    def test_a_note_ringing_past_the_end_is_folded_onto_the_start(self):
        # A held pad and an echoing lead cross the loop's end; the loop must carry them over.
        with tempfile.TemporaryDirectory() as tmp:
            music = os.path.join(tmp, "assets", "music")
            os.makedirs(music)
            with open(os.path.join(music, "seam_probe.score"), "w") as f:
                f.write(textwrap.dedent("""\
                    tempo 120
                    meter 4
                    key c major
                    bars 2
                    loop yes
                    inst pad  pad    vol=0.5 env=0.3,0.3,0.8,1.5 gate=1
                    inst lead sine   vol=0.5 echo=0.75,0.5,0.5
                    pad:  | r:2 c4+e4+g4:2 | c4+e4+g4:4 |
                    lead: | r:4 | r:2 g5:1 r:1 |
                    """))
            out = os.path.join(tmp, "out")
            run = bake(os.path.join(tmp, "assets"), out)
            self.assertEqual(run.returncode, 0, run.stderr)
            x = codec.decode(os.path.join(out, "audio", "seam_probe.ogg")).astype(np.float64)
            self.assertEqual(x.shape[1], 2 * 4 * dsp.RATE // 2, "2 bars of 4 beats at 120 bpm")
            jump, local = self.seam_report(x)
            self.assertLessEqual(jump, 1.5 * local + 0.005)
            w = int(0.02 * dsp.RATE)
            end = np.sqrt(np.mean(x[:, -w:] ** 2))
            start = np.sqrt(np.mean(x[:, :w] ** 2))
            self.assertGreater(dsp.db(start), -40.0, "nothing rings over the seam")
            self.assertLess(abs(dsp.db(end) - dsp.db(start)), 1.5)


class DeterminismTest(unittest.TestCase):
    def test_a_second_bake_writes_the_same_bytes(self):
        # Noise drums, an effect with noise, a spoken line and a score-made effect.
        names = ["music_select", "music_game_3", "sparkle", "whoosh", "voice_yay", "win"]
        with tempfile.TemporaryDirectory() as tmp:
            run = bake(ASSETS, tmp, "--only", ",".join(names), "--jobs", "2")
            self.assertEqual(run.returncode, 0, run.stderr)
            for n in names:
                with self.subTest(clip=n):
                    with open(os.path.join(tmp, "audio", n + ".ogg"), "rb") as a, \
                            open(os.path.join(OUT, "audio", n + ".ogg"), "rb") as b:
                        self.assertEqual(a.read(), b.read())


class BadSourceTest(unittest.TestCase):
    # (file under assets, its text, the "file:line:" expected, a phrase of the message)
    CASES = [
        ("sfx/bad.txt", "tone sine dur=0.1\ntone sine freq=abc\n", "sfx/bad.txt:2:",
         "freq must be a number"),
        ("sfx/bad.txt", "# ok\n\ntone kazoo dur=0.1\n", "sfx/bad.txt:3:", "unknown wave"),
        ("sfx/bad.txt", "tone sine\nwobble 3\n", "sfx/bad.txt:2:", "unknown step"),
        ("sfx/bad.txt", "tone sine env=0.1,0.1\n", "sfx/bad.txt:1:", "env takes 4"),
        ("sfx/bad.txt", "noise white colour=red\n", "sfx/bad.txt:1:", "has no key"),
        ("music/bad.score", "tempo 120\nmeter 4\nkey c major\nbars 1\nloop yes\n"
         "inst a sine\na: | c4:1 d4 e4\n", "music/bad.score:7:", "lasts 3 beats"),
        ("music/bad.score", "tempo 120\nmeter 4\nkey c major\nbars 2\nloop yes\n"
         "inst a sine\na: | c4:1 d4 e4 | f4 g4 a4 b4 c5 |\n", "music/bad.score:7:",
         "bar line at beat 3"),
        ("music/bad.score", "tempo 120\nmeter 4\nkey c major\nbars 1\nloop yes\n"
         "inst a sine\na: | c4:1 d4 f#4 g4 |\n", "music/bad.score:7:", "not in the key"),
        ("music/bad.score", "tempo 120\nmeter 4\nkey c major\nbars 1\nloop yes\n"
         "inst d kick\nd: | x:1 c4 x x |\n", "music/bad.score:7:", "takes hits"),
        ("music/bad.score", "tempo 120\nmeter 4\nkey c major\nbars 1\nloop yes\n"
         "b: | c4:4 |\n", "music/bad.score:6:", "no inst line"),
        ("music/bad.score", "tempo 120\nmeter 4\nkey c major\nbars 1\nloop yes\n"
         "inst a sine\na: | [ c4:1 d4 ]*x |\n", "music/bad.score:7:", "repeat"),
        ("voice.txt", "options: -v en-us -s 140\nvoice_a | Hi! |\nvoice_b Hello\n",
         "voice.txt:3:", "name | text"),
        ("voice.txt", "voice_a | Hi! | -x 3\n", "voice.txt:1:", "unknown option"),
        ("voice.txt", "voice_a | Hi! |\nvoice_a | Hello! |\n", "voice.txt:2:", "already said"),
    ]

    def test_a_faulty_source_stops_the_bake_naming_file_and_line(self):
        for rel, text, where, phrase in self.CASES:
            with self.subTest(file=rel, expect=phrase), tempfile.TemporaryDirectory() as tmp:
                assets = os.path.join(tmp, "assets")
                path = os.path.join(assets, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w") as f:
                    f.write(text)
                run = bake(assets, os.path.join(tmp, "out"))
                self.assertNotEqual(run.returncode, 0)
                self.assertIn(where, run.stderr.replace(assets + os.sep, ""))
                self.assertIn(phrase, run.stderr)
                self.assertNotIn("Traceback", run.stderr)
                self.assertFalse(os.path.exists(os.path.join(tmp, "out", "audio.json")))


if __name__ == "__main__":
    unittest.main()
